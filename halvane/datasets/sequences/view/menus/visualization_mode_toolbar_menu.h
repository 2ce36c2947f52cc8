#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace annotation_editor {
class Viewer3dControllerCubit;
class VisualizationMode;
} // namespace annotation_editor
namespace kestrum::ui_kit {
class UIKitWebDropdownIconButton;
}

namespace halvane::sequences {

// The colour menu's title of a mode: "Neutral" for a pure white or black neutral mode, the
// three components of any other neutral colour, else the mode's name.
[[nodiscard]] QString visualizationModeMenuTitle(const annotation_editor::VisualizationMode &mode,
                                                 const QObject *context);

// The colour menu's entries: every available mode but the panoptic one, a divider and the
// "Selected is white" check box, which closes the menu through closeMenu.
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
visualizationModeMenuEntries(annotation_editor::Viewer3dControllerCubit &controller,
                             const QObject *context, std::function<void()> closeMenu);

// The toolbar's colour menu button (menu 225 wide), following the 3D controller's state.
class VisualizationModeToolbarMenu final : public QWidget
{
    Q_OBJECT

public:
    explicit VisualizationModeToolbarMenu(annotation_editor::Viewer3dControllerCubit &controller,
                                          QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *button() const { return m_button; }

private:
    void refresh();

    annotation_editor::Viewer3dControllerCubit &m_controller;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_button = nullptr;
};

} // namespace halvane::sequences
