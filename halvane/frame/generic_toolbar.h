#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {
class UIKitWebToggleButtons;
}

namespace halvane::frame {

// The grid/list bar of simple list pages: a box 1500 wide and 70 high with 16 px of padding at
// the sides, holding the layout toggle (grid, then list) at the left. Pressing a toggle hands
// its layout to the callback; the shown selection follows `layout`.
class GenericToolbar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 1500;
    static constexpr int kHeight = 70;

    GenericToolbar(std::function<void(kestrum::common::Layout)> onLayoutChanged,
                   kestrum::common::Layout layout, bool transparentBackground,
                   QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::UIKitWebToggleButtons *toggles() const { return m_toggles; }
    // The layouts of the toggles, in order.
    [[nodiscard]] static constexpr std::array<kestrum::common::Layout, 2> toggleLayouts()
    {
        return {kestrum::common::Layout::grid, kestrum::common::Layout::list};
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_transparent;
    kestrum::ui_kit::UIKitWebToggleButtons *m_toggles;
};

} // namespace halvane::frame
