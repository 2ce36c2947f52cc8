#include "halvane/datasets/sequences/view/windows/sequence_window_layout.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listener_rules.h"

#include <kestrum_common/multi_windows/multi_window_layout_controller.h>

#include <stdexcept>

namespace halvane::sequences {

std::unique_ptr<kestrum::common::MultiWindowLayoutControllerCubit>
createSequenceWindowLayoutController(const LidarSequenceDataLoaderState &loader,
                                     const SequenceWindowLayoutInputs &inputs)
{
    const auto &entries = loader.frameLoadStatuses.entries();
    const auto firstLoaded = std::find_if(entries.begin(), entries.end(), [](const auto &entry) {
        return entry.second == FrameLoadStatus::success;
    });
    if (firstLoaded == entries.end())
        throw std::logic_error("Window layout requested but no frames have loaded successfully");

    SequenceWindowsLayoutInputs composer;
    composer.cameras = camerasForSequenceFrame(firstLoaded->first, loader);
    composer.objectsGridAllowed = inputs.objectsGridAllowed;
    composer.has3dData = inputs.has3dData;
    composer.cameraContent = inputs.cameraContent;
    composer.lidarContent = inputs.lidarContent;
    composer.objectsGridContent = inputs.objectsGridContent;
    composer.layoutDefinition = inputs.layoutDefinition;
    composer.objectsGridMinimized = inputs.editorLayoutType == EditorLayoutType::windows;
    composer.sensorsToShow = inputs.sensorsToShow;
    const auto layout = SequenceWindowsLayoutComposer::buildMultiWindowLayout(composer);

    auto controller = std::make_unique<kestrum::common::MultiWindowLayoutControllerCubit>(
        layout.root, layout.expandedNode);
    if (inputs.editorLayoutType == EditorLayoutType::cuboidsGrid) {
        controller->enterFullScreen(
            QString::fromLatin1(SequenceWindowsLayoutComposer::kObjectsGridWindowId));
    }
    return controller;
}

void exitSequenceCuboidsGrid(kestrum::common::MultiWindowLayoutControllerCubit &layout,
                             EditorLayoutCubit &editorLayout)
{
    layout.exitFullScreen();
    layout.moveToTrayByElementId(
        QString::fromLatin1(SequenceWindowsLayoutComposer::kObjectsGridWindowId));
    editorLayout.setEditorLayoutType(EditorLayoutType::windows);
}

} // namespace halvane::sequences
