#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
ToolbarButtonOptions baseOptions(const ToolbarIconToggleButtonOptions &o, const QWidget *context)
{
    ToolbarButtonOptions base;
    const QColor hover = defaultButtonBaseColor(context, ButtonStatus::hover);
    base.color = o.color.value_or(o.isSelected ? hover : UIKitColor::getAppToolbarColor(context));
    base.tapColor = defaultButtonBaseColor(context, ButtonStatus::tap);
    base.hoverColor = hover;
    base.width = o.width;
    base.height = o.height;
    base.tooltip = o.tooltip;
    base.onPressed = o.onPressed;
    base.borderRadius = o.borderRadius;
    base.animatePress = o.animatePress;
    return base;
}
} // namespace

UIKitWebToolbarIconToggleButton::UIKitWebToolbarIconToggleButton(
    ToolbarIconToggleButtonOptions options, QWidget *parent)
    : UIKitWebBaseToolbarButton(baseOptions(options, parent), parent),
      m_toggleOptions(std::move(options))
{}

void UIKitWebToolbarIconToggleButton::followTheme()
{
    const ToolbarButtonOptions resolved = baseOptions(m_toggleOptions, this);
    setBackgroundColors(resolved.color, resolved.tapColor, resolved.hoverColor);
}

void UIKitWebToolbarIconToggleButton::changeEvent(QEvent *event)
{
    UIKitWebBaseToolbarButton::changeEvent(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        followTheme();
}

void UIKitWebToolbarIconToggleButton::showEvent(QShowEvent *event)
{
    UIKitWebBaseToolbarButton::showEvent(event);
    followTheme();
}

UIKitIcon UIKitWebToolbarIconToggleButton::shownIcon() const
{
    return m_toggleOptions.isSelected ? m_toggleOptions.selectedIcon : m_toggleOptions.icon;
}

QColor UIKitWebToolbarIconToggleButton::iconColor() const
{
    return m_toggleOptions.iconColor.value_or(defaultButtonIconColor(this, ButtonStatus::idle));
}

void UIKitWebToolbarIconToggleButton::paintEvent(QPaintEvent *event)
{
    UIKitWebBaseToolbarButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, childOffset());
    shownIcon().paint(painter, QRectF(rect()).adjusted(0, 2, 0, 0), m_toggleOptions.iconSize,
                      iconColor());
}

} // namespace kestrum::ui_kit
