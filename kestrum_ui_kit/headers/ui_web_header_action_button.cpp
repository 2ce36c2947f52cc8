#include "kestrum_ui_kit/headers/ui_web_header_action_button.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>

#include <cmath>

namespace kestrum::ui_kit {

UIWebHeaderActionButton::UIWebHeaderActionButton(QString label, double width,
                                                 std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_label(std::move(label)), m_width(width)
{
    setObjectName(QStringLiteral("hv-header-action-button"));
    UIKitTypedButtonOptions options;
    options.onPressed = std::move(onTap);
    options.text = m_label;
    options.width = m_width;
    options.height = 35;
    options.color = Qt::transparent;
    options.borderColor = UIKitColor::getWebBorderColor(parent);
    options.borderRadius = 9999;
    options.enabled = static_cast<bool>(options.onPressed);
    m_button = makeButtonTypeOne(options, this);
    m_button->move(8, 0);
    setFixedSize(8 + int(std::lround(m_width)), 35);
    applyStyle();
}

void UIWebHeaderActionButton::applyStyle()
{
    m_applying = true;
    PushButtonStyle style = m_button->buttonStyle();
    style.color = Qt::transparent;
    style.borderColor = UIKitColor::getWebBorderColor(this);
    style.showBorder = true;
    style.borderRadius = 9999;
    m_button->setStyle(style);
    PushButtonContent content = m_button->content();
    content.textStyle = UIKitTheme::ksButton();
    content.color = m_button->isInteractive() ? UIKitColor::getTextColor(this)
                                              : UIKitColor::getTextColorL600D400(this);
    m_button->setContent(content);
    m_applying = false;
}

void UIWebHeaderActionButton::changeEvent(QEvent *event)
{
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) &&
        !m_applying)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
