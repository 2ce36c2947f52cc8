#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_toolbar_content.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr double kToolbarIconLabelButtonGap = 10;

ToolbarButtonOptions baseOptions(const ToolbarIconLabelButtonOptions &o, const QWidget *context)
{
    ToolbarButtonOptions base;
    base.color = o.color.value_or(UIKitColor::getAppToolbarColor(context));
    base.hoverColor = o.hoverColor.value_or(defaultButtonBaseColor(context, ButtonStatus::hover));
    base.tapColor = defaultButtonBaseColor(context, ButtonStatus::tap);
    base.width = o.autoWidth ? UIKitWebToolbarIconLabelButton::autoWidthFor(o.label, o.highlighted)
                             : o.width;
    base.height = o.height;
    base.borderRadius = o.borderRadius;
    base.animatePress = o.animatePress;
    base.onPressed = o.onPressed;
    return base;
}
} // namespace

UIKitWebToolbarIconLabelButton::UIKitWebToolbarIconLabelButton(
    ToolbarIconLabelButtonOptions options, QWidget *parent)
    : UIKitWebBaseToolbarButton(baseOptions(options, parent), parent),
      m_labelOptions(std::move(options))
{}

TextStyle UIKitWebToolbarIconLabelButton::labelStyle(bool highlighted)
{
    if (!highlighted)
        return UIKitTheme::ksBodySmall();
    return UIKitTheme::ksBodySmall().withColor(QColor::fromRgba(0xFFA422E1)).withWeight(700);
}

double UIKitWebToolbarIconLabelButton::autoWidthFor(const QString &label, bool highlighted)
{
    return QFontMetricsF(labelStyle(highlighted).font).horizontalAdvance(label) +
           2 * kToolbarIconLabelButtonGap;
}

void UIKitWebToolbarIconLabelButton::paintEvent(QPaintEvent *event)
{
    UIKitWebBaseToolbarButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, childOffset());
    const QColor iconColor = defaultButtonIconColor(
        this, m_labelOptions.onPressed ? ButtonStatus::idle : ButtonStatus::disabled);
    const TextStyle style = labelStyle(m_labelOptions.highlighted);
    std::vector<ToolbarContentItem> items;
    if (!m_labelOptions.icon.isNull())
        items.push_back(
            {.icon = m_labelOptions.icon, .iconSize = m_labelOptions.iconSize, .color = iconColor});
    items.push_back({.gap = kToolbarIconLabelButtonGap});
    items.push_back({.text = m_labelOptions.label,
                     .textStyle = style,
                     .color = style.color.value_or(UIKitColor::getTextColor(this))});
    if (m_labelOptions.showChevron) {
        items.push_back({.gap = kToolbarIconLabelButtonGap});
        items.push_back(toolbarChevron(iconColor));
    }
    items.push_back({.gap = kToolbarIconLabelButtonGap});
    paintToolbarContent(painter, QRectF(rect()).adjusted(0, 2, 0, 0), items,
                        m_labelOptions.alignment);
}

} // namespace kestrum::ui_kit
