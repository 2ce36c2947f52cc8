#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenu;
class PopupMenuController;

struct UIKitDropdownMenuOptions
{
    std::vector<UIKitDropdownMenuEntry> items;
    double width = 250;
    std::optional<double> maxHeight;
    bool keepOpenOnSelect = false;
    bool showArrow = true;
    double verticalMargin = 10;
    double horizontalMargin = 10;
    std::function<void(bool)> menuOnChange;
};

// The kit's standard menu: an anchor that opens (through the caller's controller) a panel of
// typed entries next to it. The outside press that closes it is consumed.
class UIKitDropdownMenu final : public QWidget
{
    Q_OBJECT

public:
    UIKitDropdownMenu(QWidget *anchor, PopupMenuController *controller,
                      UIKitDropdownMenuOptions options, QWidget *parent = nullptr);

    // With keepOpenOnSelect, an open menu is re-opened to show the new marks when, at a position
    // both lists have, both items carry a selected mark and the marks differ.
    void setOptions(UIKitDropdownMenuOptions options);
    [[nodiscard]] PopupMenu *popupMenu() const { return m_popup; }

private:
    void applyToPopup();

    UIKitDropdownMenuOptions m_options;
    QPointer<PopupMenuController> m_controller;
    PopupMenu *m_popup = nullptr;
};

} // namespace kestrum::ui_kit
