#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <vector>

namespace kestrum::common {
class MultiWindowLayoutControllerCubit;
struct MultiWindowLayoutControllerState;
} // namespace kestrum::common
namespace kestrum::ui_kit {
class UIKitWebDropdownIconButton;
}

namespace halvane::sequences {

class TrayCountBadge;

// A minimised window the menu lists: the label and the element id's text.
struct TrayWindowEntry
{
    QString label;
    QString elementIdText;
    bool operator==(const TrayWindowEntry &) const = default;
};

// The tray's windows in tray order without the objects grid; the 3D window is labelled "4D".
[[nodiscard]] std::vector<TrayWindowEntry>
listedTrayWindows(const kestrum::common::MultiWindowLayoutControllerState &state);

// The menu's entries: one per listed window (restoring it), or the heading "No minimized
// windows".
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
windowsTrayMenuEntries(kestrum::common::MultiWindowLayoutControllerCubit &controller);

// The minimised-windows button of the sequence toolbar, with a count badge while any window is
// listed. Shows nothing without a layout controller.
class WindowsTrayToolbarMenu final : public QWidget
{
    Q_OBJECT

public:
    explicit WindowsTrayToolbarMenu(kestrum::common::MultiWindowLayoutControllerCubit *controller,
                                    QWidget *parent = nullptr);

    // The number on the badge (0: no badge).
    [[nodiscard]] int badgeCount() const { return m_badgeCount; }
    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    kestrum::common::MultiWindowLayoutControllerCubit *m_controller;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_button = nullptr;
    TrayCountBadge *m_badge = nullptr;
    int m_badgeCount = 0;
};

} // namespace halvane::sequences
