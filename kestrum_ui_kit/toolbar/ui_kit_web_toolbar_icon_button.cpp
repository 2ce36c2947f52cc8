#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/toolbar/ui_kit_toolbar_content.h"

#include <QEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
ToolbarButtonOptions baseOptions(const ToolbarIconButtonOptions &o, const QWidget *context)
{
    ToolbarButtonOptions base;
    base.color = o.color.value_or(UIKitColor::getAppToolbarColor(context));
    base.tapColor = o.tapColor.value_or(defaultButtonBaseColor(context, ButtonStatus::tap));
    base.hoverColor = defaultButtonBaseColor(context, ButtonStatus::hover);
    base.width = o.width;
    base.height = o.height;
    base.tooltip = o.tooltip;
    base.onPressed = o.onPressed;
    base.onHold = o.onHold;
    base.borderRadius = o.borderRadius;
    base.animatePress = o.animatePress;
    return base;
}
} // namespace

UIKitWebToolbarIconButton::UIKitWebToolbarIconButton(ToolbarIconButtonOptions options,
                                                     QWidget *parent)
    : UIKitWebBaseToolbarButton(baseOptions(options, parent), parent),
      m_iconOptions(std::move(options))
{}

void UIKitWebToolbarIconButton::followTheme()
{
    const ToolbarButtonOptions resolved = baseOptions(m_iconOptions, this);
    setBackgroundColors(resolved.color, resolved.tapColor, resolved.hoverColor);
}

void UIKitWebToolbarIconButton::changeEvent(QEvent *event)
{
    UIKitWebBaseToolbarButton::changeEvent(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        followTheme();
}

void UIKitWebToolbarIconButton::showEvent(QShowEvent *event)
{
    UIKitWebBaseToolbarButton::showEvent(event);
    followTheme();
}

QColor UIKitWebToolbarIconButton::chevronColor() const
{
    return defaultButtonIconColor(this, m_iconOptions.onPressed ? ButtonStatus::idle
                                                                : ButtonStatus::disabled);
}

QColor UIKitWebToolbarIconButton::iconColor() const
{
    return m_iconOptions.iconColor.value_or(chevronColor());
}

void UIKitWebToolbarIconButton::paintEvent(QPaintEvent *event)
{
    UIKitWebBaseToolbarButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, childOffset());
    std::vector<ToolbarContentItem> items;
    ToolbarContentItem icon;
    icon.icon = m_iconOptions.icon;
    icon.iconSize = m_iconOptions.iconSize.value_or(16);
    icon.color = iconColor();
    items.push_back(icon);
    if (m_iconOptions.showChevron) {
        items.push_back({.gap = 6});
        items.push_back(toolbarChevron(chevronColor()));
    }
    paintToolbarContent(painter, QRectF(rect()).adjusted(0, 2, 0, 0), items);
}

} // namespace kestrum::ui_kit
