#include "kestrum_ui_kit/inputs/ks_dropdown.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
const QColor kDropdownGrey = QColor::fromRgba(0xFFB8BABF);
const QColor kDropdownRed = QColor::fromRgba(0xFFD93636);
} // namespace

KsDropdownLook KsDropdownLook::of(bool enabled, bool readOnly, bool hasError, bool dark)
{
    const QColor plain = dark ? QColor::fromRgba(0xFF1B1B1B) : QColor(Qt::white);
    const QColor muted = QColor::fromRgba(dark ? 0xFF292C33 : 0xFFF7F9FC);
    const QColor mutedBorder = QColor::fromRgba(dark ? 0xFF41454D : 0xFFE6E8ED);
    if (!enabled)
        return {muted, mutedBorder, 0.6};
    if (hasError)
        return {plain, kDropdownRed, 1};
    if (readOnly)
        return {muted, mutedBorder, 1};
    return {plain, QColor::fromRgba(dark ? 0xFF41454D : 0xFFD2D4D9), 1};
}

KsDropdownMetrics KsDropdownMetrics::of(KsDropdownSize size)
{
    switch (size) {
    case KsDropdownSize::lg:
        return {48, 16, 14};
    case KsDropdownSize::md:
        return {40, 14, 12};
    case KsDropdownSize::sm:
        return {35, 12, 11};
    case KsDropdownSize::xs:
        return {28, 10, 10};
    }
    return {40, 14, 12};
}

const TextStyle &KsDropdownMetrics::textStyle(KsDropdownSize size)
{
    switch (size) {
    case KsDropdownSize::lg:
    case KsDropdownSize::md:
        return UIKitTheme::ksBodyRegular();
    case KsDropdownSize::sm:
        return UIKitTheme::ksBodySmall();
    case KsDropdownSize::xs:
        return UIKitTheme::ksBodyExtraSmall();
    }
    return UIKitTheme::ksBodyRegular();
}

namespace {

int ksDropdownFieldPadding(const KsDropdownOptions &o)
{
    return o.showLabel ? (o.dense ? 12 : 16) : KsDropdownMetrics::of(o.size).horizontalPadding;
}

TextStyle ksDropdownValueStyle(const KsDropdownOptions &o)
{
    return o.showLabel ? UIKitTheme::ksBodyRegular() : KsDropdownMetrics::textStyle(o.size);
}

// Where the value text goes in a field of the given rectangle: inside the padding, left of the
// chevron.
QRectF ksDropdownValueRect(const KsDropdownOptions &o, const QRect &field)
{
    const int padding = ksDropdownFieldPadding(o);
    const int chevron = o.showLabel ? 12 : KsDropdownMetrics::of(o.size).chevronSize;
    return QRectF(field).adjusted(padding, 0, -padding - chevron - 4, 0);
}

} // namespace

// The painted box of the dropdown (compact or labelled).
class KsDropdownField final : public QWidget
{
public:
    explicit KsDropdownField(KsDropdown &owner) : QWidget(&owner), m_owner(owner)
    {
        const auto &o = owner.m_options;
        if (o.showLabel)
            setFixedHeight(o.dense ? 24 + 40 : 24 + 42);
        else
            setFixedHeight(KsDropdownMetrics::of(o.size).height);
        if (owner.canOpen())
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &o = m_owner.m_options;
        const KsDropdownLook look = m_owner.look();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.border, 1));
        painter.setBrush(look.fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const bool compact = !o.showLabel;
        const int padding = ksDropdownFieldPadding(o);
        const int chevron = compact ? KsDropdownMetrics::of(o.size).chevronSize : 12;
        const TextStyle style = ksDropdownValueStyle(o);
        QRectF content = ksDropdownValueRect(o, rect());
        if (!compact) {
            // The label floats above the value once there is a value.
            const QFont labelFont = UIKitTheme::ksBodySmall().font;
            const QColor labelColor =
                o.errorText ? kDropdownRed : UIKitColor::getTextColorL600D400(this);
            painter.setFont(labelFont);
            painter.setPen(labelColor);
            const double labelHeight = QFontMetricsF(labelFont).height();
            if (o.value) {
                painter.drawText(QRectF(content.left(), 6, content.width(), labelHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, o.label.value_or(QString()));
                content.setTop(6 + labelHeight);
            } else {
                painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                                 o.label.value_or(QString()));
            }
        }
        const auto shown = m_owner.shownValue();
        painter.setFont(style.font);
        if (shown) {
            painter.setPen(o.enabled ? UIKitColor::getForeground1(this) : kDropdownGrey);
            painter.drawText(
                content, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(style.font).elidedText(*shown, Qt::ElideRight, content.width()));
        } else if (o.hint && (compact || o.value)) {
            painter.setPen(kDropdownGrey);
            painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, *o.hint);
        }
        UIKitIcon::light(0xF078).paint(
            painter, QRectF(width() - padding - chevron, 0, chevron, height()), chevron,
            o.enabled ? UIKitColor::getTextColorL600D400(this) : kDropdownGrey);
    }

private:
    KsDropdown &m_owner;
};

KsDropdown::KsDropdown(KsDropdownOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_controller(new PopupMenuController(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_field = new KsDropdownField(*this);
    PopupMenuOptions popup;
    popup.showArrow = false;
    popup.verticalMargin = 4;
    popup.position = PreferredPosition::bottom;
    popup.menuBuilder = [this](QWidget *layer) -> QWidget * {
        std::vector<UIKitDropdownMenuEntry> entries;
        for (int i = 0; i < static_cast<int>(m_options.items.size()); ++i) {
            const auto &item = m_options.items[static_cast<std::size_t>(i)];
            entries.push_back(UIKitDropdownMenuButtonItem{
                .label = item.label,
                .onTap = [this, i] { pick(i); },
                .selected = m_options.value && *m_options.value == item.value,
                .tooltip = item.tooltip});
        }
        return new UIKitDropdownMenuBody(std::move(entries), m_field->width(), std::nullopt, false,
                                         m_controller, layer);
    };
    // The menu opens only where the field may be changed.
    m_popup = new PopupMenu(m_field, canOpen() ? m_controller : nullptr, std::move(popup), this);
    column->addWidget(m_popup);
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(UIKitTheme::ksBodyExtraSmall().font);
    m_message->setWordWrap(true);
    QPalette palette = m_message->palette();
    if (m_options.errorText) {
        m_message->setText(*m_options.errorText);
        palette.setColor(QPalette::WindowText, kDropdownRed);
    } else if (m_options.helperText) {
        m_message->setText(*m_options.helperText);
        palette.setColor(QPalette::WindowText, UIKitColor::getTextColorL600D400(parent));
    }
    m_message->setPalette(palette);
    m_message->setVisible(m_options.errorText || m_options.helperText);
    column->addWidget(m_message);
    const KsDropdownLook current = look();
    if (current.opacity < 1) {
        auto *effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(current.opacity);
        setGraphicsEffect(effect);
    }
}

KsDropdownLook KsDropdown::look() const
{
    return KsDropdownLook::of(m_options.enabled, m_options.readOnly,
                              m_options.errorText.has_value(), UIKitTheme::isDarkMode(this));
}

std::optional<QString> KsDropdown::shownValue() const
{
    if (!m_options.value)
        return std::nullopt;
    for (const auto &item : m_options.items)
        if (item.value == *m_options.value)
            return item.label;
    return std::nullopt;
}

bool KsDropdown::showsWholeValue() const
{
    const auto shown = shownValue();
    if (!shown)
        return true;
    return QFontMetricsF(ksDropdownValueStyle(m_options).font).horizontalAdvance(*shown) <=
           ksDropdownValueRect(m_options, m_field->rect()).width();
}

void KsDropdown::pick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_options.items.size()) || !canOpen())
        return;
    if (m_options.onChanged)
        m_options.onChanged(m_options.items[static_cast<std::size_t>(index)].value);
}

} // namespace kestrum::ui_kit
