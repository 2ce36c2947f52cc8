#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace halvane::frame {

class PerformantButton;

// Where a menu opens for a button: the button's rectangle within the window that hosts it,
// as the distances of its edges from the window's left and top (left, top) and from the
// window's right and bottom (right, bottom).
struct MenuAnchor
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const MenuAnchor &) const = default;
};

// A plain text button whose tap opens a popup menu of the entries that the item builder
// gives at that moment (the kit's menu rows), placed over the button's own rectangle.
class PerformantButtonWithMenu final : public QWidget
{
    Q_OBJECT

public:
    using ItemBuilder = std::function<QList<QAction *>(QWidget *context)>;

    PerformantButtonWithMenu(QString text, kestrum::ui_kit::TextStyle style, ItemBuilder items,
                             Qt::CursorShape cursor = Qt::PointingHandCursor,
                             QWidget *parent = nullptr);
    ~PerformantButtonWithMenu() override;

    [[nodiscard]] PerformantButton *button() const { return m_button; }
    // The menu now open (or last opened and not yet gone), null before the first tap.
    [[nodiscard]] QMenu *menu() const;
    [[nodiscard]] MenuAnchor anchor() const;
    // Opens the menu as a tap does; an empty entry list opens nothing.
    void openMenu();

private:
    ItemBuilder m_items;
    PerformantButton *m_button;
    QPointer<QMenu> m_menu;
};

} // namespace halvane::frame
