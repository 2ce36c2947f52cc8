#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {

class PopupMenu;
class PopupMenuController;

// Attaches a panel of dropdown entries to any element: a tap on it opens the panel next to it,
// without an arrow. Uses the caller's controller when given (which stays the caller's), else one
// of its own.
class KsContextMenu final : public QWidget
{
    Q_OBJECT

public:
    KsContextMenu(QWidget *child, std::vector<UIKitDropdownMenuEntry> items, double width = 200,
                  PopupMenuController *controller = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] PopupMenuController *controller() const;
    [[nodiscard]] PopupMenu *popupMenu() const { return m_popup; }

private:
    std::vector<UIKitDropdownMenuEntry> m_items;
    double m_width;
    PopupMenuController *m_internalController;
    QPointer<PopupMenuController> m_controller;
    PopupMenu *m_popup = nullptr;
};

} // namespace kestrum::ui_kit
