#pragma once

#include <QLabel>

namespace kestrum::ui_kit {

// A form field's title: upper-cased, in the small label style.
class UIKitFormFieldTitle final : public QLabel
{
    Q_OBJECT

public:
    explicit UIKitFormFieldTitle(const QString &title, QWidget *parent = nullptr);
};

} // namespace kestrum::ui_kit
