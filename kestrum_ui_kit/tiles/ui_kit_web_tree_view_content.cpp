#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_content.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kestrum::ui_kit {

namespace {

void clearChildren(QWidget *area)
{
    delete area->layout();
    for (QWidget *child : area->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QWidget *fixedGap(int width, QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedSize(width, 1);
    gap->setObjectName(QStringLiteral("treeGap"));
    return gap;
}

} // namespace

UIKitWebTreeViewContent::UIKitWebTreeViewContent(const TreeViewTileOptions &options,
                                                 bool hasChildren, QWidget *parent)
    : QWidget(parent), m_options(options)
{
    m_options.children.clear();
    setObjectName(QStringLiteral("treeRowContent"));
    setFixedHeight(40);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(0);
    if (!hasChildren)
        row->addSpacing(20);
    m_icon = new UIKitGlyphView(m_options.icon.value_or(UIKitIcon::solid(0xF07B)), 20,
                                m_options.color, QSize(20, 20), this);
    m_icon->setObjectName(QStringLiteral("treeRowIcon"));
    row->addWidget(m_icon);
    row->addSpacing(20);
    QLabel *title = makeTextLabel(m_options.title, UIKitTheme::ksBodySmall(),
                                  UIKitColor::getTextColor(this), this);
    title->setObjectName(QStringLiteral("treeRowTitle"));
    row->addWidget(title);
    if (m_options.subtitle) {
        row->addSpacing(8); // two blanks' worth before the small subtitle
        TextStyle small = UIKitTheme::ksBodyTiny().withWeight(500).withPixelSize(10);
        QLabel *subtitle = makeTextLabel(*m_options.subtitle, small, m_options.color, this);
        subtitle->setObjectName(QStringLiteral("treeRowSubtitle"));
        row->addWidget(subtitle);
    }
    row->addSpacing(m_options.subtitle ? 8 : 20);
    if (m_options.statusIndicator)
        row->addWidget(new UIKitWebStatusIndicator(*m_options.statusIndicator, this));
    if (m_options.count && *m_options.count > 1) {
        const QString text = QString::number(*m_options.count);
        QWidget *badge = nullptr;
        if (m_options.annotationCountStyle) {
            UIKitChipAnnotationOptions chip;
            chip.text = text;
            chip.icon = withFreeGlyph(UIKitIcon::light(0xE157));
            chip.color = m_options.color;
            chip.padding = QMargins(4, 2, 4, 2);
            badge = new UIKitChipAnnotation(chip, this);
        } else {
            UIKitChipOptions chip;
            chip.text = text;
            chip.icon = withFreeGlyph(UIKitIcon::light(0xE157));
            chip.color = m_options.color;
            badge = new UIKitChip(chip, this);
        }
        badge->setObjectName(QStringLiteral("treeRowCount"));
        row->addWidget(badge);
    }
    row->addStretch(1);
    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("treeRowActions"));
    row->addWidget(m_actions);
    m_trailing = new QWidget(this);
    m_trailing->setObjectName(QStringLiteral("treeRowTrailing"));
    row->addWidget(m_trailing);
    if (m_options.visibility == TreeVisibility::hide) {
        m_opacity = new QGraphicsOpacityEffect(this);
        m_opacity->setOpacity(0.25);
        setGraphicsEffect(m_opacity);
    }
    rebuildActions();
}

double UIKitWebTreeViewContent::opacity() const
{
    return m_opacity ? m_opacity->opacity() : 1.0;
}

void UIKitWebTreeViewContent::setExpandedIcon(bool expanded)
{
    if (!m_options.icon)
        m_icon->setIcon(UIKitIcon::solid(expanded ? 0xF07C : 0xF07B));
}

void UIKitWebTreeViewContent::rebuildActions()
{
    clearChildren(m_actions);
    clearChildren(m_trailing);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    if (m_options.visibility != TreeVisibility::none) {
        const bool dark = UIKitTheme::isDarkMode(this);
        auto iconButton = [&](char32_t glyph, const QString &tip, std::function<void()> action,
                              const char *name) {
            IconButtonOptions icon;
            icon.icon = UIKitIcon::solid(glyph);
            icon.color = dark ? QColor(Qt::white) : QColor(Qt::black);
            icon.hoverColor = QColor::fromRgba(0xFFFF5C00);
            icon.size = 12.8;
            icon.onPressed = std::move(action);
            icon.tooltip = tip;
            auto *button = new UIKitIconButton(icon, m_actions);
            button->setObjectName(QString::fromLatin1(name));
            button->setFixedWidth(20);
            actions->addWidget(button);
        };
        if (m_hovered && m_options.onOpen)
            iconButton(0xF08E, QStringLiteral("Open project"), m_options.onOpen, "treeRowOpen");
        actions->addWidget(fixedGap(4, m_actions));
        if (m_hovered && m_options.onCopy)
            iconButton(0xF0C5, QStringLiteral("Click to copy"), m_options.onCopy, "treeRowCopy");
        actions->addWidget(fixedGap(4, m_actions));
        if (m_hovered) {
            auto *isolate = new UIKitIsolateButton(m_options.onIsolate, m_actions);
            isolate->setObjectName(QStringLiteral("treeRowIsolate"));
            actions->addWidget(isolate, 0, Qt::AlignCenter);
        }
        if (m_hovered || m_options.visibility == TreeVisibility::hide) {
            auto *eye = new UIKitVisibilityButton(m_options.visibility == TreeVisibility::show,
                                                  m_options.onVisibilityToggle, m_actions);
            eye->setObjectName(QStringLiteral("treeRowVisibility"));
            actions->addWidget(eye, 0, Qt::AlignCenter);
        }
    }
    auto *trailing = new QHBoxLayout(m_trailing);
    trailing->setContentsMargins(0, 0, 0, 0);
    trailing->setSpacing(0);
    if (m_options.trailingBuilder) {
        const QList<QWidget *> elements = m_options.trailingBuilder(m_trailing, m_hovered);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (i > 0)
                trailing->addWidget(fixedGap(4, m_trailing));
            elements[i]->setParent(m_trailing);
            trailing->addWidget(elements[i]);
        }
    }
}

void UIKitWebTreeViewContent::setHovered(bool hovered)
{
    if (m_options.onHover)
        m_options.onHover();
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    rebuildActions();
    update();
}

void UIKitWebTreeViewContent::enterEvent(QEnterEvent *)
{
    setHovered(true);
}

void UIKitWebTreeViewContent::leaveEvent(QEvent *)
{
    setHovered(false);
}

void UIKitWebTreeViewContent::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, UIKitColor::getAppCanvasColor(this));
}

} // namespace kestrum::ui_kit
