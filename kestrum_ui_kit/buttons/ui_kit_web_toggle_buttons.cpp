#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kestrum::ui_kit {

UIKitWebToggleButtons::UIKitWebToggleButtons(UIKitWebToggleButtonsOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resetFlags();
    rebuildTooltips();
}

void UIKitWebToggleButtons::setOptions(UIKitWebToggleButtonsOptions options)
{
    const bool indexChanged = options.selectedIndex != m_options.selectedIndex;
    m_options = std::move(options);
    if (indexChanged)
        resetFlags();
    // Another number of items with the same index: keep the selection where it still exists.
    m_flags.resize(m_options.items.size(), false);
    rebuildTooltips();
    updateGeometry();
    update();
}

void UIKitWebToggleButtons::resetFlags()
{
    // An index the items do not have selects nothing.
    m_flags.assign(m_options.items.size(), false);
    if (m_options.selectedIndex >= 0 && m_options.selectedIndex < static_cast<int>(m_flags.size()))
        m_flags[static_cast<std::size_t>(m_options.selectedIndex)] = true;
}

void UIKitWebToggleButtons::rebuildTooltips()
{
    for (QWidget *target : m_tooltipTargets) {
        target->removeEventFilter(this);
        target->hide();
        target->deleteLater();
    }
    m_tooltipTargets.clear();
    for (std::size_t i = 0; i < m_options.items.size(); ++i) {
        // A transparent stand-in over the button carries its tooltip.
        auto *target = new QWidget(this);
        target->setMouseTracking(true);
        target->setGeometry(buttonRect(static_cast<int>(i)));
        target->installEventFilter(this);
        target->setAttribute(Qt::WA_NoSystemBackground);
        UIKitTooltipOptions tip;
        tip.message = m_options.items[i].tooltip;
        tip.waitDurationMs = 400;
        tip.verticalOffset = 32;
        tip.preferBelow = true;
        if (!m_options.items[i].tooltip.isEmpty())
            UIKitTooltip::attach(target, tip);
        target->show();
        m_tooltipTargets.push_back(target);
    }
}

QRect UIKitWebToggleButtons::buttonRect(int index) const
{
    const int w = qRound(m_options.buttonWidth);
    return {index * w, 0, w, qRound(m_options.buttonHeight)};
}

QSize UIKitWebToggleButtons::sizeHint() const
{
    return {static_cast<int>(m_options.items.size()) * qRound(m_options.buttonWidth),
            qRound(m_options.buttonHeight)};
}

UIKitIcon UIKitWebToggleButtons::shownIcon(int index) const
{
    const auto &item = m_options.items.at(static_cast<std::size_t>(index));
    return m_flags[static_cast<std::size_t>(index)] ? item.selectedIcon : item.icon;
}

QColor UIKitWebToggleButtons::iconColor(int index) const
{
    if (m_flags.at(static_cast<std::size_t>(index)))
        return UIKitTheme::isDarkMode(this) ? QColor(Qt::white) : QColor::fromRgba(0xFFA422E1);
    return defaultButtonIconColor(this, ButtonStatus::idle);
}

void UIKitWebToggleButtons::press(int index)
{
    if (index < 0 || index >= static_cast<int>(m_flags.size()))
        return;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        m_flags[i] = static_cast<int>(i) == index;
    update();
    if (m_options.onChanged)
        m_options.onChanged(index);
}

void UIKitWebToggleButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = m_options.borderRadius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF1E1E1E : 0xFFF5F5F5));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    for (int i = 0; i < static_cast<int>(m_options.items.size()); ++i) {
        const QRectF button = buttonRect(i);
        const bool selected = m_flags[static_cast<std::size_t>(i)];
        const ButtonStatus status = selected         ? ButtonStatus::tap
                                    : i == m_hovered ? ButtonStatus::hover
                                                     : ButtonStatus::idle;
        painter.setBrush(defaultButtonBaseColor(this, status));
        painter.drawRoundedRect(button, radius, radius);
        shownIcon(i).paint(painter, button, m_options.iconSize, iconColor(i));
    }
}

bool UIKitWebToggleButtons::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(m_tooltipTargets.begin(), m_tooltipTargets.end(), watched);
    if (found == m_tooltipTargets.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(found - m_tooltipTargets.begin());
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = index;
        update();
        break;
    case QEvent::Leave:
        m_hovered = -1;
        update();
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *target = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton &&
            target->rect().contains(mouse->position().toPoint()))
            press(index);
        return true;
    }
    case QEvent::MouseButtonPress:
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
