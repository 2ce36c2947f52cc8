#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <functional>
#include <vector>

namespace halvane::sequences {

class CameraImagePanelVisibilityCubit;
class CuboidVisiblityCubit;
class GroundReconstructionCubit;
class ImageOverlayLayers;
class Polylines4DVisibilityCubit;

// What the toolbar's layers menu reads and drives. The sheets are opened by the viewer.
struct SequenceLayersMenuInputs
{
    ImageOverlayLayers *overlay = nullptr;
    CuboidVisiblityCubit *cuboidVisibility = nullptr;
    Polylines4DVisibilityCubit *polylinesVisibility = nullptr;
    CameraImagePanelVisibilityCubit *cameraImagePanels = nullptr;
    GroundReconstructionCubit *groundReconstruction = nullptr;
    bool hasThreeDData = false;
    std::function<void()> openBrightnessAndContrast;
    std::function<void()> openCameraPanelSettings;
};

// The entries of the layers menu: the image space group, and with 3D data the world space
// group; the ground surface submenu only while a non-empty surface exists.
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
sequenceLayersMenuEntries(const SequenceLayersMenuInputs &inputs);

} // namespace halvane::sequences
