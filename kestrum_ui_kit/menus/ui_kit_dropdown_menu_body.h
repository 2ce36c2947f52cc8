#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;
class UIKitScrollbar;

// The panel of a dropdown menu: one row per entry on the card colour with a 1 px border, scrolling
// past maxHeight. Command presses close the menu unless keepOpenOnSelect; a submenu entry opens a
// panel of its entries beside this one on hover, and that panel closes with this one.
class UIKitDropdownMenuBody final : public QWidget
{
    Q_OBJECT

public:
    UIKitDropdownMenuBody(std::vector<UIKitDropdownMenuEntry> items, double width,
                          std::optional<double> maxHeight, bool keepOpenOnSelect,
                          PopupMenuController *controller, QWidget *parent = nullptr);
    ~UIKitDropdownMenuBody() override;

    [[nodiscard]] QRect rowRect(int index) const;
    [[nodiscard]] int rowAt(QPoint listPosition) const;
    [[nodiscard]] UIKitDropdownMenuBody *openSubmenu() const { return m_submenu; }
    [[nodiscard]] QWidget *list() const { return m_list; }
    // What hovering and pressing row index do (also used by the list's mouse handling).
    void hoverRow(int index);
    void pressRow(int index);
    [[nodiscard]] int hoveredRow() const { return m_hovered; }
    [[nodiscard]] const std::vector<UIKitDropdownMenuEntry> &items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The pointer entering an element entry closes an open submenu (the element takes the
    // pointer's moves itself, so the list never sees them).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DropdownListView;
    void closeSubmenu();
    void openSubmenuFor(int index);

    std::vector<UIKitDropdownMenuEntry> m_items;
    double m_width;
    std::optional<double> m_maxHeight;
    bool m_keepOpenOnSelect;
    QPointer<PopupMenuController> m_controller;
    QWidget *m_list = nullptr;
    UIKitScrollbar *m_scroll = nullptr;
    std::vector<double> m_rowTops;
    int m_hovered = -1;
    QPointer<UIKitDropdownMenuBody> m_submenu;
    QPointF m_submenuAt;
};

} // namespace kestrum::ui_kit
