#pragma once

#include <annotation_editor/editor/view/lidar_editor_tools_factory.h>

#include <memory>

namespace annotation_editor {
class SimpleCallbackEditorActionCubit;
}

namespace halvane::sequences {

// The tools of the editor screens until the page gives its own: a hide-points tool that never
// selects anything, the hide-other-points button over it, an idle segmentation tool and no
// other figure tools, so the screens show their scene, chrome and submit button with nothing to
// draw with.
class SequenceDefaultLidarToolsFactory final : public annotation_editor::LidarEditorToolsFactory
{
public:
    static constexpr const char *kHideOtherPointsActionKey =
        "ActivateHidePointsOutsideSelectionEditorActionCubitState";

    SequenceDefaultLidarToolsFactory();
    ~SequenceDefaultLidarToolsFactory() override;

    [[nodiscard]] std::unique_ptr<annotation_editor::NonFigureToolCubit>
    createHidePointsTool(annotation_editor::PointInScreenAreaChecker &checker) override;
    [[nodiscard]] annotation_editor::EditorActionConfig hideOtherPointsActionConfig() override;
    // A segmentation tool that stays idle: the screen needs one to open its figure.
    [[nodiscard]] std::unique_ptr<annotation_editor::FigureToolCubit>
    createSegmentationTool() override;

private:
    std::unique_ptr<annotation_editor::SimpleCallbackEditorActionCubit> m_hideOtherPoints;
};

} // namespace halvane::sequences
