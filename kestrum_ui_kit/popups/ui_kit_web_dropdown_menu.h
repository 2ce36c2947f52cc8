#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenu;
class PopupMenuController;
class UIKitWebBaseToolbarButton;

struct UIKitWebDropdownMenuItem
{
    QVariant value;
    QString label;
};

struct UIKitWebDropdownMenuOptions
{
    std::vector<UIKitWebDropdownMenuItem> items;
    std::optional<QVariant> initialValue;
    std::function<void(const QVariant &value, int index)> onChanged;
    double width = 160;
    double height = 32;
    double borderRadius = 4;
};

// A select-style dropdown: a label button showing the option at the selected position (the
// first until another is chosen) that opens the kit's dropdown menu of all options.
class UIKitWebDropdownMenu final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebDropdownMenu(UIKitWebDropdownMenuOptions options, QWidget *parent = nullptr);

    // Re-applies the initial value only when it differs from the previous one.
    void setOptions(UIKitWebDropdownMenuOptions options);
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] const std::vector<bool> &selectedFlags() const { return m_selectedFlags; }
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] PopupMenu *popupMenu() const { return m_popup; }
    [[nodiscard]] PopupMenuController *controller() const { return m_controller; }
    [[nodiscard]] UIKitWebBaseToolbarButton *button() const { return m_button; }
    // Selects as if the option at the position was chosen from the open list.
    void choose(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyInitialValue();
    void select(int index);
    void refreshButton();

    UIKitWebDropdownMenuOptions m_options;
    PopupMenuController *m_controller;
    PopupMenu *m_popup = nullptr;
    UIKitWebBaseToolbarButton *m_button = nullptr;
    int m_selectedIndex = 0;
    std::vector<bool> m_selectedFlags;
};

} // namespace kestrum::ui_kit
