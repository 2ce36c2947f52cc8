// Kit widgets that show caller text must show it literally: a name or server message that
// looks like markup is text, never rich text that could pull images or restyle the screen.
#include "kit_test_support.h"

#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/dialogs/ks_alert_dialog.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"

#include <QLabel>

#include <functional>
#include <memory>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

const QString kMarkup = QStringLiteral("<b>x</b><img src=x>");

struct PlainCase
{
    const char *name;
    std::function<QWidget *(QWidget *parent)> build;
};

const PlainCase kCases[] = {
    {"text field label",
     [](QWidget *p) -> QWidget * {
         KsTextFieldOptions o;
         o.label = kMarkup;
         return new KsTextField(o, p);
     }},
    {"text field error",
     [](QWidget *p) -> QWidget * {
         KsTextFieldOptions o;
         o.errorText = kMarkup;
         return new KsTextField(o, p);
     }},
    {"text field helper",
     [](QWidget *p) -> QWidget * {
         KsTextFieldOptions o;
         o.helperText = kMarkup;
         return new KsTextField(o, p);
     }},
    {"text field prefix",
     [](QWidget *p) -> QWidget * {
         KsTextFieldOptions o;
         o.prefixText = kMarkup;
         return new KsTextField(o, p);
     }},
    {"dropdown error",
     [](QWidget *p) -> QWidget * {
         KsDropdownOptions o;
         o.errorText = kMarkup;
         return new KsDropdown(o, p);
     }},
    {"controlled form field error",
     [](QWidget *p) -> QWidget * {
         ControlledTextFormFieldOptions o;
         o.errorText = kMarkup;
         return new UIKitWebControlledTextFromField(o, p);
     }},
    {"alert dialog title",
     [](QWidget *p) -> QWidget * {
         return new KsAlertDialog({.title = kMarkup, .message = QStringLiteral("m")}, p);
     }},
    {"alert dialog message",
     [](QWidget *p) -> QWidget * {
         return new KsAlertDialog({.title = QStringLiteral("t"), .message = kMarkup}, p);
     }},
    {"banner message",
     [](QWidget *p) -> QWidget * { return new KsBanner({.message = kMarkup}, p); }},
};

} // namespace

TEST(PlainOutsideText, KitWidgetsShowMarkupLookingCallerTextLiterally)
{
    for (const PlainCase &c : kCases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        QWidget *widget = c.build(host.window.get());
        widget->show();
        int shown = 0;
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (!label->text().contains(kMarkup))
                continue;
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        EXPECT_GE(shown, 1) << "the caller text is not on any label";
    }
}
