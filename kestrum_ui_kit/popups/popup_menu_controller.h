#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QObject>

#include <vector>

class QWidget;

namespace kestrum::ui_kit {

class UIKitDropdownMenu;

// Whether one popup menu is shown. showMenu and hideMenu notify every time, also when the flag
// does not change. Its creator owns it.
class PopupMenuController final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool menuIsShowing() const { return m_shown; }
    void showMenu();
    void hideMenu();

Q_SIGNALS:
    void changed();

private:
    bool m_shown = false;
};

// Gives a control its own popupController, created once when the control is first inserted
// and disposed with it.
class PopupMenuMixin
{
public:
    // Creating it a second time for the same control is a programming error: throws a
    // std::logic_error naming "popupController".
    void initPopupController(QObject *owner);
    [[nodiscard]] PopupMenuController *popupController() const { return m_popupController; }
    void showPopupMenu();
    // Wraps the button in the kit's dropdown menu (UIKitDropdownMenu) of the entries, bound to
    // popupController: panel width menuWidth (250 when none), no arrow, 16 px margins, closing
    // after a command. Requires initPopupController first.
    [[nodiscard]] UIKitDropdownMenu *
    wrapWithDropdownMenu(QWidget *button, std::vector<UIKitDropdownMenuEntry> entries,
                         std::optional<double> menuWidth, QWidget *parent) const;

private:
    PopupMenuController *m_popupController = nullptr;
};

} // namespace kestrum::ui_kit
