#include "kestrum_ui_kit/tabs/ui_kit_tab_bar.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr double kOuterPadding = 16;
constexpr double kTabBarTrackHeight = 35;
constexpr double kInnerPadding = 4;
} // namespace

UIKitTabBar::UIKitTabBar(UIKitTabBarOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{}

void UIKitTabBar::setOptions(UIKitTabBarOptions options)
{
    m_options = std::move(options);
    update();
}

QSize UIKitTabBar::sizeHint() const
{
    return {360, kPreferredHeight};
}

QRectF UIKitTabBar::trackRect() const
{
    return {kOuterPadding, kOuterPadding, std::max(0.0, width() - 2 * kOuterPadding),
            kTabBarTrackHeight};
}

QRectF UIKitTabBar::tabRect(int index) const
{
    const int count = static_cast<int>(m_options.tabs.size());
    if (index < 0 || index >= count)
        return {};
    const QRectF inner =
        trackRect().adjusted(kInnerPadding, kInnerPadding, -kInnerPadding, -kInnerPadding);
    const double w = inner.width() / count;
    return {inner.left() + w * index, inner.top(), w, inner.height()};
}

QColor UIKitTabBar::trackColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF141821 : 0xFFE6E8ED);
}

QColor UIKitTabBar::labelColorAt(int index) const
{
    if (index == m_options.selectedIndex)
        return m_options.labelColor.value_or(QColor::fromRgba(0xFF141821));
    if (m_options.unselectedLabelColor)
        return *m_options.unselectedLabelColor;
    QColor faded = UIKitColor::getTextColor(this);
    faded.setAlpha(64);
    return faded;
}

void UIKitTabBar::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_options.tabs.size(); ++i) {
        if (tabRect(i).contains(event->position())) {
            if (m_options.onTap)
                m_options.onTap(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void UIKitTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.setBrush(trackColor());
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const QRectF pill = tabRect(m_options.selectedIndex);
    if (!pill.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    painter.setFont(UIKitTheme::ksLabelMedium().font);
    for (int i = 0; i < m_options.tabs.size(); ++i) {
        painter.setPen(labelColorAt(i));
        painter.drawText(tabRect(i), Qt::AlignCenter, m_options.tabs[i].toUpper());
    }
}

} // namespace kestrum::ui_kit
