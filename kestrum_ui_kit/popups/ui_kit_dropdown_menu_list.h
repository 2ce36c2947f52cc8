#pragma once

#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_item.h"

#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {

class PopupMenuController;

// The body of a dropdown menu: one row per entry on the card colour with a hairline border.
// Choosing a row closes the menu (through its controller) and then runs the entry's callback.
class UIKitDropdownMenuList final : public QWidget
{
    Q_OBJECT

public:
    UIKitDropdownMenuList(std::vector<UIKitDropdownMenuButtonItem> entries,
                          PopupMenuController *controller, double width, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int rowAt(QPoint position) const;
    [[nodiscard]] QRect rowRect(int row) const;

    static constexpr int kRowHeight = 36;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<UIKitDropdownMenuButtonItem> m_entries;
    PopupMenuController *m_controller;
    double m_width;
    int m_hovered = -1;
};

} // namespace kestrum::ui_kit
