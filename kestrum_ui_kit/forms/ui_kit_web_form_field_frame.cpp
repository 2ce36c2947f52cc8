#include "kestrum_ui_kit/forms/ui_kit_web_form_field_frame.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/forms/ui_kit_form_field_title.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebFormFieldFrame::UIKitWebFormFieldFrame(const QString &title, QWidget *child,
                                               std::optional<QString> description,
                                               QWidget *titleWidget, QWidget *parent)
    : QWidget(parent), m_child(child)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kBottomSpace);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title = titleWidget ? titleWidget : new UIKitFormFieldTitle(title);
    column->addWidget(m_title);
    if (description) {
        column->addSpacing(kDescriptionGap);
        m_description = new QLabel(*description, this);
        m_description->setWordWrap(true);
        m_description->setTextFormat(Qt::PlainText);
        m_description->setFont(UIKitTheme::ksBodyExtraSmall().font);
        QPalette palette = m_description->palette();
        palette.setColor(QPalette::WindowText, UIKitColor::getTextColorL600D400(parent));
        m_description->setPalette(palette);
        column->addWidget(m_description);
    }
    column->addSpacing(kFieldGap);
    if (m_child)
        column->addWidget(m_child);
}

} // namespace kestrum::ui_kit
