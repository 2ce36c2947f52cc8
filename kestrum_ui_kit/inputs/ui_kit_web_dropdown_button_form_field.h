#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;

namespace kestrum::ui_kit {

struct UIKitWebDropdownButtonFormFieldItem
{
    QString label;
    QVariant value;
};

struct UIKitWebDropdownButtonFormFieldOptions
{
    std::optional<QVariant> value; // none, or a value no item has: nothing chosen
    std::vector<UIKitWebDropdownButtonFormFieldItem> items;
    std::function<void(const QVariant &)> onChanged; // none: disabled
    std::optional<QString> errorText;
    std::optional<TextStyle> style; // none: body size and weight, primary font, text colour
};

// A thin form dropdown over the platform's combo box: a 1 px outline in the border colour in
// every state, the chosen item's label, and the error text under it (#FFD93636 in dark mode,
// #FF540404 in light mode). It keeps no value: the owner passes it back after onChanged.
class UIKitWebDropdownButtonFormField final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebDropdownButtonFormField(UIKitWebDropdownButtonFormFieldOptions options,
                                             QWidget *parent = nullptr);

    void setOptions(UIKitWebDropdownButtonFormFieldOptions options);
    [[nodiscard]] QComboBox *comboBox() const { return m_combo; }
    [[nodiscard]] QLabel *errorView() const { return m_error; }
    [[nodiscard]] int shownIndex() const;
    [[nodiscard]] TextStyle textStyle() const;
    [[nodiscard]] QColor errorColor() const;
    // Picks the item at index as a user would; an index outside the items does nothing.
    void pick(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void apply();

    UIKitWebDropdownButtonFormFieldOptions m_options;
    QComboBox *m_combo;
    QLabel *m_error;
    bool m_applying = false;
};

} // namespace kestrum::ui_kit
