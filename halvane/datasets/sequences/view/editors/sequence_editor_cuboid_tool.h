#pragma once

#include "halvane/datasets/sequences/view/listeners/sequence_cuboid_focus.h"
#include "halvane/datasets/sequences/view/navigation/sequence_cuboid_tool_access.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace annotation_editor {
class LidarUniversalEditorCubit;
}

namespace halvane::sequences {

// The cuboid editor's tool as frame navigation, the keys, the timeline and the camera focus
// read it: the selected track is the cuboid track the active cuboid tool state edits or shows.
// Finds nothing once the editor is gone.
class SequenceEditorCuboidTool final : public SequenceCuboidToolAccess
{
public:
    // Turns the camera to the cuboid; false when it could not.
    using LookAtCuboid =
        std::function<bool(const kestrum::common::pointcloud::PointCloudCuboid &cuboid)>;

    SequenceEditorCuboidTool(annotation_editor::LidarUniversalEditorCubit &editor,
                             LookAtCuboid lookAt);
    ~SequenceEditorCuboidTool() override;

    [[nodiscard]] const CuboidsByFrame *selectedObjectCuboids() const override;
    [[nodiscard]] std::optional<kestrum::common::LidarFrameKey> activeFrame() const override;
    void makeActiveFrame(const kestrum::common::LidarFrameKey &key) override;
    bool focusCameraOnSelectedCuboid() override;
    [[nodiscard]] kestrum::core::StateHolder *changes() const override;

    // The selected track with its box in the frame, when it has one there; none while no
    // cuboid is selected.
    [[nodiscard]] std::optional<SequenceSelectedCuboid>
    selectedCuboid(const std::optional<kestrum::common::LidarFrameKey> &frame) const;

private:
    QPointer<annotation_editor::LidarUniversalEditorCubit> m_editor;
    LookAtCuboid m_lookAt;
    // Rebuilt on each read from the editor's current state.
    mutable CuboidsByFrame m_selected;
};

} // namespace halvane::sequences
