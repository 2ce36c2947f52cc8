#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

// A strip or row holder painting its own fill and, for the last strip, a bottom border.
class Band final : public QWidget
{
public:
    Band(QColor fill, std::optional<QColor> border, QWidget *parent)
        : QWidget(parent), m_fill(fill), m_border(border)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        if (m_border)
            painter.fillRect(QRect(0, height() - 1, width(), 1), *m_border);
    }

private:
    QColor m_fill;
    std::optional<QColor> m_border;
};

} // namespace

UIKitSectionTileIconConfig UIKitSectionTileIconConfig::fromIconData(UIKitIcon solid,
                                                                    UIKitIcon light)
{
    return {[solid, light](bool expanded, const std::optional<QColor> &color) {
        if (expanded)
            return new UIKitGlyphView(solid, 16, std::nullopt, QSize(16, 16));
        return new UIKitGlyphView(light, 16, color, QSize(16, 16));
    }};
}

UIKitSectionTile::UIKitSectionTile(SectionTileOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_expanded(m_options.initiallyExpanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("sectionTileHeader"));
    m_header->setFixedHeight(45);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    column->addWidget(m_header);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    column->addWidget(m_body);
    rebuildHeader();
    rebuildRows();
}

QString UIKitSectionTile::shownTitle() const
{
    return m_options.title.toUpper();
}

QColor UIKitSectionTile::rowBackground() const
{
    if (m_options.isTransparent)
        return Qt::transparent;
    if (m_options.childrenBackgroundColor)
        return *m_options.childrenBackgroundColor;
    return UIKitColor::withOpacity(
        QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF1E1E1E : 0xFFF5F5F5), 0.5);
}

QColor UIKitSectionTile::stripBackground() const
{
    if (m_options.isTransparent)
        return Qt::transparent;
    if (m_options.childrenBackgroundColor)
        return *m_options.childrenBackgroundColor;
    return UIKitColor::withOpacity(UIKitColor::getAppCardColor(this), 0.5);
}

QColor UIKitSectionTile::headerBackground() const
{
    if (m_options.isTransparent)
        return Qt::transparent;
    return UIKitColor::withOpacity(UIKitColor::getAppCardColor(this), 0.25);
}

QColor UIKitSectionTile::bottomBorderColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF2A2A2A : 0xFFE8E8E8);
}

void UIKitSectionTile::rebuildHeader()
{
    delete m_header->layout();
    // The old header may be handing out the very click that rebuilds it: retire it later.
    for (QWidget *child :
         m_header->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    const QMargins padding = m_options.tilePadding.value_or(QMargins(0, 0, 16, 0));
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(padding);
    row->setSpacing(0);
    row->addSpacing(12);
    const QColor expandedIconColor =
        m_options.iconColor.value_or(UIKitColor::withOpacity(UIKitColor::getTextColor(this), 0.5));
    const QColor collapsedIconColor =
        m_options.collapsedIconColor.value_or(UIKitColor::getTextColorL600D400(this));
    if (m_options.iconConfig && m_options.iconConfig->builder) {
        auto *box = new QWidget(m_header);
        box->setFixedSize(37, 37);
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        UIKitGlyphView *icon = m_options.iconConfig->builder(m_expanded, collapsedIconColor);
        if (m_expanded && icon)
            icon->setColor(expandedIconColor);
        if (icon)
            boxLayout->addWidget(icon, 0, Qt::AlignCenter);
        row->addWidget(box);
    }
    row->addSpacing(8);
    const TextStyle style = m_options.titleStyle.value_or(UIKitTheme::ksLabelSmall());
    QLabel *title = makeTextLabel(shownTitle(), style,
                                  style.color.value_or(UIKitColor::getTextColor(this)), m_header);
    title->setObjectName(QStringLiteral("sectionTileTitle"));
    row->addWidget(title);
    row->addSpacing(8);
    row->addStretch(1);
    m_badge = nullptr;
    if (m_options.subtitle) {
        UIKitChipOptions chip;
        chip.text = *m_options.subtitle;
        if (m_options.subtitleColor)
            chip.color = m_options.subtitleColor;
        else if (m_options.iconColor)
            chip.color = m_options.iconColor;
        m_badge = new UIKitChip(chip, m_header);
        row->addWidget(m_badge);
        row->addSpacing(8);
    }
    auto *chevron = new UIKitGlyphView(UIKitIcon::solid(m_expanded ? 0xF077 : 0xF078), 12,
                                       m_expanded ? expandedIconColor : collapsedIconColor,
                                       QSize(24, 24), m_header);
    chevron->setObjectName(QStringLiteral("sectionTileChevron"));
    row->addWidget(chevron);
}

void UIKitSectionTile::rebuildRows()
{
    for (QWidget *child : m_body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    m_rows.clear();
    m_body->setVisible(m_expanded);
    if (!m_expanded)
        return;
    auto *top = new Band(stripBackground(), std::nullopt, m_body);
    top->setFixedHeight(16);
    m_bodyLayout->addWidget(top);
    const QList<QWidget *> built =
        m_options.children ? m_options.children(m_body) : QList<QWidget *>();
    for (QWidget *child : built) {
        auto *holder = new Band(rowBackground(), std::nullopt, m_body);
        auto *holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(16, 0, 16, 0);
        holderLayout->addWidget(child);
        m_bodyLayout->addWidget(holder);
        m_rows.append(child);
    }
    auto *bottom = new Band(stripBackground(), bottomBorderColor(), m_body);
    bottom->setObjectName(QStringLiteral("sectionTileBottomStrip"));
    bottom->setFixedHeight(16);
    m_bodyLayout->addWidget(bottom);
}

void UIKitSectionTile::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    if (expanded && m_options.onExpanded)
        m_options.onExpanded();
    m_expanded = expanded;
    rebuildHeader();
    rebuildRows();
}

bool UIKitSectionTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setExpanded(!m_expanded);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UIKitSectionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(m_header->geometry(), headerBackground());
}

} // namespace kestrum::ui_kit
