#include "halvane/frame/keyboard_shortcuts_help_dialog.h"
#include "halvane/frame/rebuilding_view.h"
#include "halvane/i18n/texts_for.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/i18n/s.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

// The help dialog is narrower than the kit's medium dialog. The kit route lays its box out on
// every window resize; this filter on the box puts the width back and keeps it centred.
constexpr int kDialogWidth = 450;
constexpr int kDialogOuterSpace = 16;

class FixedWidthKeeper final : public QObject
{
public:
    FixedWidthKeeper(QWidget *box, QWidget *window) : QObject(box), m_box(box), m_window(window)
    {
        box->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        if (!m_box || !m_window || m_applying)
            return;
        const int width =
            std::min(kDialogWidth, std::max(0, m_window->width() - 2 * kDialogOuterSpace));
        const QRect current = m_box->geometry();
        const int x = (m_window->width() - width) / 2;
        if (current.width() == width && current.x() == x)
            return;
        m_applying = true;
        m_box->setGeometry(x, current.y(), width, current.height());
        m_applying = false;
    }

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_window;
    bool m_applying = false;
};

KsDialogRoute *topOpenRoute(const QWidget *context)
{
    QWidget *host = context ? UIKitOverlay::host(context) : nullptr;
    if (!host)
        return nullptr;
    const QList<KsDialogRoute *> routes =
        host->findChildren<KsDialogRoute *>(Qt::FindDirectChildrenOnly);
    for (auto it = routes.crbegin(); it != routes.crend(); ++it)
        if ((*it)->isOpen())
            return *it;
    return nullptr;
}

QLabel *textLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *glyphLabel(char32_t glyph, double size, const QColor &color, QWidget *parent)
{
    const UIKitIcon icon = UIKitIcon::light(glyph);
    auto *label = new QLabel(icon.text(), parent);
    label->setFont(icon.font(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget *groupSection(const KeyboardShortcutGroup &group, QWidget *parent)
{
    auto *section = new QWidget(parent);
    section->setObjectName(QStringLiteral("hv-common-shortcuts-group"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor third = UIKitColor::getForeground3(parent);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(glyphLabel(group.icon, 14.4, third, section));
    title->addWidget(
        textLabel(group.title, UIKitTheme::ksLabelLarge().withWeight(600), third, section));
    title->addStretch(1);
    column->addLayout(title);
    column->addSpacing(8);
    for (const KeyboardShortcut &shortcut : group.shortcuts) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(8);
        row->addWidget(textLabel(shortcut.description, UIKitTheme::ksBodySmall(),
                                 UIKitColor::getTextColor(parent), section),
                       1);
        auto *badges = new QHBoxLayout;
        badges->setSpacing(4);
        for (const ShortcutKey &key : shortcut.keys)
            badges->addWidget(new KeyBadge(key, section));
        row->addLayout(badges);
        column->addLayout(row);
    }
    return section;
}

} // namespace

KeyBadge::KeyBadge(ShortcutKey key, QWidget *parent) : QWidget(parent), m_key(std::move(key))
{
    setObjectName(QStringLiteral("hv-common-shortcuts-key"));
}

QSize KeyBadge::sizeHint() const
{
    const int minWidth = KeyboardShortcutsHelpDialog::badgeMinWidth(m_key);
    double contentWidth = 0;
    if (m_key.isGlyph())
        contentWidth = 14;
    else
        contentWidth = QFontMetricsF(UIKitTheme::ksLabelMedium().withWeight(500).font)
                           .horizontalAdvance(m_key.label);
    const int width = std::max(minWidth, static_cast<int>(std::ceil(contentWidth)) + 12);
    return {width, 28};
}

void KeyBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    painter.fillPath(path.translated(0, 1), QColor(0, 0, 0, 26));
    painter.fillPath(path, UIKitColor::getAppCanvasColor(this));
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.drawPath(path);
    const QColor text = UIKitColor::getTextColor(this);
    if (m_key.isGlyph()) {
        UIKitIcon::light(m_key.glyph).paint(painter, box, 14, text);
    } else {
        painter.setFont(UIKitTheme::ksLabelMedium().withWeight(500).font);
        painter.setPen(text);
        painter.drawText(box, Qt::AlignCenter, m_key.label);
    }
}

KeyboardShortcutsHelpDialog::KeyboardShortcutsHelpDialog(KeyboardShortcutsCubit *cubit,
                                                         QWidget *parent)
    : QWidget(parent), m_cubit(cubit)
{
    setObjectName(QStringLiteral("hv-common-shortcuts-dialog"));
    const S texts = textsFor(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(0);
    header->addWidget(glyphLabel(0xF11C, 16, UIKitColor::getTextColor(this), this));
    header->addSpacing(12);
    auto *title =
        textLabel(texts.common_keyboardShortcuts(), UIKitTheme::ksHeading5().withWeight(600),
                  UIKitColor::getTextColor(this), this);
    title->setObjectName(QStringLiteral("hv-common-shortcuts-title"));
    header->addWidget(title);
    header->addStretch(1);
    ToolbarIconButtonOptions close;
    close.icon = UIKitIcon::light(0xF00D);
    close.iconSize = 14.4;
    close.tooltip = texts.common_closeTooltip();
    close.onPressed = [this] { popTopRoute(this); };
    auto *closeButton = new UIKitWebToolbarIconButton(close, this);
    closeButton->setObjectName(QStringLiteral("hv-common-shortcuts-close"));
    header->addWidget(closeButton);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("hv-common-shortcuts-body"));
    new QVBoxLayout(m_body);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);

    auto *footer = new QWidget(this);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 12, 16, 12);
    footerRow->setSpacing(0);
    const QColor third = UIKitColor::getForeground3(this);
    footerRow->addStretch(1);
    footerRow->addWidget(
        textLabel(texts.common_shortcutsPress(), UIKitTheme::ksBodySmall(), third, footer));
    footerRow->addWidget(new KeyBadge(ShortcutKey::text(QStringLiteral("Shift")), footer));
    footerRow->addSpacing(4);
    footerRow->addWidget(new KeyBadge(ShortcutKey::text(QStringLiteral("/")), footer));
    footerRow->addWidget(
        textLabel(texts.common_shortcutsToggleDialog(), UIKitTheme::ksBodySmall(), third, footer));
    footerRow->addStretch(1);
    column->addWidget(footer);

    rebuild();
    if (m_cubit)
        m_cubit->listen(this, [this](const KeyboardShortcutsState &) { rebuild(); });
}

void KeyboardShortcutsHelpDialog::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(m_body->layout());
    clearLayoutWidgets(layout);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    const std::vector<KeyboardShortcutGroup> groups =
        m_cubit ? m_cubit->state().allGroups() : std::vector<KeyboardShortcutGroup>{};
    if (groups.empty()) {
        const S texts = textsFor(this);
        const QColor third = UIKitColor::getForeground3(this);
        auto *empty = new QWidget(m_body);
        empty->setObjectName(QStringLiteral("hv-common-shortcuts-empty"));
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(0);
        auto *glyph = glyphLabel(0xF11C, 48, third, empty);
        glyph->setAlignment(Qt::AlignCenter);
        column->addWidget(glyph);
        column->addSpacing(16);
        auto *none =
            textLabel(texts.common_noShortcutsAvailable(), UIKitTheme::ksBodySmall(), third, empty);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        column->addSpacing(8);
        auto *description = textLabel(texts.common_noShortcutsDescription(),
                                      UIKitTheme::ksBodySmall(), third, empty);
        description->setAlignment(Qt::AlignCenter);
        description->setWordWrap(true);
        column->addWidget(description);
        layout->addWidget(empty);
    } else {
        for (const KeyboardShortcutGroup &group : groups)
            layout->addWidget(groupSection(group, m_body));
    }
    layout->addStretch(1);
    showLayoutWidgets(layout);
}

double KeyboardShortcutsHelpDialog::dialogHeight(int groups, int shortcuts, double screenHeight)
{
    const double wanted = groups * 50.0 + shortcuts * 44.0 + 80.0;
    const double atLeast = std::max(wanted, 300.0);
    const double upper = 0.8 * screenHeight;
    // std::clamp with the lower bound above the upper one is undefined; a low screen takes
    // the whole screen height as the upper bound instead.
    return upper >= 300.0 ? std::min(atLeast, upper) : std::min(atLeast, screenHeight);
}

double KeyboardShortcutsHelpDialog::dialogHeight(const std::vector<KeyboardShortcutGroup> &groups,
                                                 double screenHeight)
{
    int shortcuts = 0;
    for (const KeyboardShortcutGroup &group : groups)
        shortcuts += static_cast<int>(group.shortcuts.size());
    return dialogHeight(static_cast<int>(groups.size()), shortcuts, screenHeight);
}

int KeyboardShortcutsHelpDialog::badgeMinWidth(const ShortcutKey &key)
{
    if (key.isGlyph())
        return 32;
    if (key.label == QLatin1String("Space"))
        return 60;
    const qsizetype length = key.label.size();
    if (length <= 1)
        return 32;
    if (length == 2)
        return 36;
    return 48;
}

KsDialogRoute *KeyboardShortcutsHelpDialog::show(const QWidget *context,
                                                 KeyboardShortcutsCubit *cubit)
{
    if (!cubit || !context)
        return nullptr;
    const QScreen *screen = context->screen();
    const double screenHeight = screen ? screen->size().height() : 768;
    KsDialogOptions options;
    options.height = dialogHeight(cubit->state().allGroups(), screenHeight);
    QPointer<KeyboardShortcutsCubit> guard(cubit);
    KsDialogRoute *route = showKsDialog(
        [guard](KsDialogRoute &) { return new KeyboardShortcutsHelpDialog(guard.data()); }, context,
        KsDialogSize::md, options);
    if (route) {
        route->setObjectName(QString::fromLatin1(kRouteName));
        if (QWidget *box = route->box())
            new FixedWidthKeeper(box, box->parentWidget());
    }
    return route;
}

bool KeyboardShortcutsHelpDialog::isShownAlready(const QWidget *context)
{
    const KsDialogRoute *top = topOpenRoute(context);
    return top && top->objectName() == QLatin1String(kRouteName);
}

void KeyboardShortcutsHelpDialog::popTopRoute(const QWidget *context)
{
    if (KsDialogRoute *top = topOpenRoute(context))
        top->close();
}

} // namespace halvane::frame
