#include "kestrum_ui_kit/forms/ui_kit_form_field_title.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

namespace kestrum::ui_kit {

UIKitFormFieldTitle::UIKitFormFieldTitle(const QString &title, QWidget *parent)
    : QLabel(title.toUpper(), parent)
{
    setFont(UIKitTheme::ksLabelSmall().font);
    setTextFormat(Qt::PlainText);
}

} // namespace kestrum::ui_kit
