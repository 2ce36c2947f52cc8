#include "kestrum_ui_kit/tabs/ks_tabs.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_views_slide.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr double kTabsIconSize = 16;
constexpr double kTabsGap = 8;
constexpr double kVerticalPadding = 8;
constexpr double kHorizontalPadding = 16;
constexpr double kIndicatorWeight = 3;

int clampIndex(int index, int count)
{
    return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}
} // namespace

KsTabs::KsTabs(KsTabsOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    m_stack = new QStackedWidget(this);
    for (KsTabConfig &tab : m_options.tabs)
        m_stack->addWidget(tab.content ? tab.content : new QWidget);
    // An initial index outside the tabs selects the nearest tab instead of none.
    m_index = clampIndex(m_options.initialIndex, count());
    if (count() > 0)
        m_stack->setCurrentIndex(m_index);
    m_slide = new UIKitTabViewsSlide(this);
}

bool KsTabs::isSliding() const
{
    return m_slide->isRunning();
}

void KsTabs::setInitialIndex(int index)
{
    if (index == m_options.initialIndex)
        return;
    m_options.initialIndex = index;
    select(clampIndex(index, count()));
}

void KsTabs::select(int index)
{
    if (index < 0 || index >= count() || index == m_index)
        return;
    // The old page is pictured while it is still shown.
    QWidget *from = m_stack->currentWidget();
    const QPixmap fromPicture =
        from && isVisible() && !m_stack->size().isEmpty() ? from->grab() : QPixmap();
    const int direction = index > m_index ? 1 : -1;
    m_index = index;
    m_stack->setCurrentIndex(index);
    m_slide->run(fromPicture, m_stack->currentWidget(), m_stack->geometry(), direction);
    revealSelected();
    update();
    if (m_options.onTabChanged)
        m_options.onTabChanged(index);
}

int KsTabs::stripHeight() const
{
    const QFontMetricsF metrics(UIKitTheme::ksLabelSmall().font);
    return qCeil(kVerticalPadding * 2 + std::max(kTabsIconSize, metrics.height()));
}

std::optional<UIKitIcon> KsTabs::iconAt(int index) const
{
    const KsTabConfig &tab = m_options.tabs[static_cast<size_t>(index)];
    if (index == m_index && tab.selectedIcon)
        return tab.selectedIcon;
    return tab.icon;
}

double KsTabs::naturalTabWidth(int index) const
{
    const KsTabConfig &tab = m_options.tabs[static_cast<size_t>(index)];
    const QFontMetricsF metrics(UIKitTheme::ksLabelSmall().font);
    const bool hasIcon = tab.icon || tab.selectedIcon;
    return kHorizontalPadding * 2 + (hasIcon ? kTabsIconSize : 0) + kTabsGap +
           metrics.horizontalAdvance(tab.label.toUpper());
}

QRectF KsTabs::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const double h = stripHeight();
    if (m_options.tabAlignment == KsTabAlignment::fill) {
        const double w = static_cast<double>(width()) / count();
        return {w * index, 0, w, h};
    }
    const double total = stripWidth();
    double x = m_options.tabAlignment == KsTabAlignment::center
                   ? std::max(0.0, (width() - total) / 2)
                   : 0.0;
    x -= m_stripOffset;
    for (int i = 0; i < index; ++i)
        x += naturalTabWidth(i);
    return {x, 0, naturalTabWidth(index), h};
}

double KsTabs::stripWidth() const
{
    double total = 0;
    for (int i = 0; i < count(); ++i)
        total += naturalTabWidth(i);
    return total;
}

void KsTabs::setStripOffset(double offset)
{
    const double most = m_options.tabAlignment == KsTabAlignment::fill
                            ? 0.0
                            : std::max(0.0, stripWidth() - width());
    offset = std::clamp(offset, 0.0, most);
    if (offset == m_stripOffset)
        return;
    m_stripOffset = offset;
    update();
}

// Centres the selected tab in a scrolling strip as far as the strip's ends allow.
void KsTabs::revealSelected()
{
    if (m_options.tabAlignment == KsTabAlignment::fill || count() == 0)
        return;
    const QRectF tab = tabRect(m_index);
    setStripOffset(m_stripOffset + tab.center().x() - width() / 2.0);
}

void KsTabs::wheelEvent(QWheelEvent *event)
{
    if (m_options.tabAlignment == KsTabAlignment::fill || event->position().y() > stripHeight()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Either wheel axis scrolls the strip sideways; 120 units are one notch of 40 pixels.
    const QPoint delta = event->angleDelta();
    const int units = delta.x() != 0 ? delta.x() : delta.y();
    const double before = m_stripOffset;
    setStripOffset(m_stripOffset - units / 3.0);
    if (m_stripOffset == before)
        QWidget::wheelEvent(event);
    else
        event->accept();
}

QRectF KsTabs::indicatorRect() const
{
    const QRectF tab = tabRect(m_index);
    return {tab.left(), tab.bottom() - kIndicatorWeight, tab.width(), kIndicatorWeight};
}

QColor KsTabs::iconColorAt(int index) const
{
    const KsTabConfig &tab = m_options.tabs[static_cast<size_t>(index)];
    if (index == m_index)
        return tab.selectedIconColor.value_or(QColor::fromRgba(0xFFD291F1));
    return tab.iconColor.value_or(UIKitColor::getTextColorL600D400(this));
}

QColor KsTabs::labelColorAt(int index) const
{
    return index == m_index ? UIKitColor::getTextColor(this)
                            : UIKitColor::getTextColorL600D400(this);
}

QSize KsTabs::sizeHint() const
{
    const QSize content = m_stack->sizeHint();
    return {std::max(content.width(), 240), content.height() + stripHeight()};
}

void KsTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int strip = stripHeight();
    m_stack->setGeometry(0, strip, width(), std::max(0, height() - strip));
    m_slide->setGeometry(m_stack->geometry());
    setStripOffset(m_stripOffset); // a wider widget may need less scrolling
    revealSelected();
}

void KsTabs::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position())) {
            select(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void KsTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextStyle &style = UIKitTheme::ksLabelSmall();
    const QFontMetricsF metrics(style.font);
    painter.setFont(style.font);
    for (int i = 0; i < count(); ++i) {
        const QRectF tab = tabRect(i);
        const QString label = m_options.tabs[static_cast<size_t>(i)].label.toUpper();
        const std::optional<UIKitIcon> icon = iconAt(i);
        const double rowWidth =
            (icon ? kTabsIconSize : 0) + kTabsGap + metrics.horizontalAdvance(label);
        double x = tab.center().x() - rowWidth / 2;
        const double midY = tab.center().y();
        if (icon) {
            icon->paint(painter, QRectF(x, midY - kTabsIconSize / 2, kTabsIconSize, kTabsIconSize),
                        kTabsIconSize, iconColorAt(i));
            x += kTabsIconSize;
        }
        x += kTabsGap;
        painter.setPen(labelColorAt(i));
        painter.drawText(QRectF(x, tab.top(), tab.right() - x, tab.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    if (count() > 0)
        painter.fillRect(indicatorRect(),
                         m_options.indicatorColor.value_or(QColor::fromRgba(0xFFA422E1)));
}

} // namespace kestrum::ui_kit
