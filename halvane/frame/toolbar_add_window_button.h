#pragma once

#include "halvane/frame/add_window_target.h"

#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {
class UIKitWebDropdownIconButton;
}

namespace halvane::frame {

// The menu that adds a window to a multi-window layout: a plus-sign toolbar button with a
// chevron ("Add window") over a 200-wide menu titled "Add Window" with one entry per choice.
// Choosing an entry builds the window and hands it to the layout, not minimised, at 0.2 of its
// container.
class ToolbarAddWindowButton final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSizeRatePermille = 200;

    // The layout is not owned and must outlive the button.
    ToolbarAddWindowButton(AddWindowTarget &layout, std::vector<AddWindowChoice> choices,
                           QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *dropdown() const
    {
        return m_dropdown;
    }
    // Adds the window of choice `index` as choosing that entry does; an index out of range or a
    // choice whose builder gives no frame adds nothing.
    void choose(std::size_t index);

private:
    AddWindowTarget &m_layout;
    std::vector<AddWindowChoice> m_choices;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_dropdown;
};

} // namespace halvane::frame
