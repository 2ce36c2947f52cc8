#pragma once

#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "halvane/datasets/sequences/utils/sequence_windows_layout_composer.h"

#include <memory>

namespace kestrum::common {
class MultiWindowLayoutControllerCubit;
}

namespace halvane::sequences {

class EditorLayoutCubit;
struct LidarSequenceDataLoaderState;

// What the viewer's window layout is made from once frames are shown. The cameras are taken
// from the first frame that loaded successfully.
struct SequenceWindowLayoutInputs
{
    bool objectsGridAllowed = false;
    bool has3dData = false;
    EditorLayoutType editorLayoutType = EditorLayoutType::windows;
    std::optional<kestrum::common::SequenceWindowsLayoutDefinition> layoutDefinition;
    std::optional<std::vector<QString>> sensorsToShow;
    std::function<QWidget *(const kestrum::common::CameraSensorId &)> cameraContent;
    std::function<QWidget *()> lidarContent;
    std::function<QWidget *()> objectsGridContent;
};

// The layout controller of the viewer: the composed tree, its expanded window full screen, and
// the objects grid full screen when the page opens in the grid layout (in the tray otherwise).
// std::logic_error when no frame has loaded successfully.
[[nodiscard]] std::unique_ptr<kestrum::common::MultiWindowLayoutControllerCubit>
createSequenceWindowLayoutController(const LidarSequenceDataLoaderState &loader,
                                     const SequenceWindowLayoutInputs &inputs);

// Back from the objects grid to the windows: full screen ends, the grid goes to the tray.
void exitSequenceCuboidsGrid(kestrum::common::MultiWindowLayoutControllerCubit &layout,
                             EditorLayoutCubit &editorLayout);

} // namespace halvane::sequences
