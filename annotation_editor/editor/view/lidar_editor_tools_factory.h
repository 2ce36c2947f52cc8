#pragma once

#include "annotation_editor/editor_actions/editor_action_config.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <Eigen/Geometry>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class EditorRaycaster;
class FigureToolCubit;
class LidarPointsInSelectionFinder;
class NonFigureToolCubit;
class PointInScreenAreaChecker;
struct ToolCubitState;

// A state of the hide-points-outside-selection tool: its selection result (per-frame point
// indices, compared by object) and that result's bounding box.
class LidarHidePointsSelectionStateKind
{
public:
    virtual ~LidarHidePointsSelectionStateKind() = default;
    [[nodiscard]] virtual std::shared_ptr<
        const std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>>
    selectionPointIndices() const = 0;
    [[nodiscard]] virtual std::optional<Eigen::AlignedBox3d> selectionBoundingBox() const = 0;
};

// What a figure tool of the universal screen is created with, besides its configuration
// entry (which the factory holds).
struct LidarToolCreationContext
{
    PointInScreenAreaChecker *pointInScreenAreaChecker = nullptr;
    // The screen's lasso point finder, over the same checker.
    LidarPointsInSelectionFinder *pointsInSelectionFinder = nullptr;
    EditorRaycaster *raycaster = nullptr;
    kestrum::common::LidarFrameKey activeFrame;
    // The ground-snap holder's flag when called; absent without a ground-snap holder.
    std::function<bool()> groundSnapEnabled;
    bool viewOnly = false;
};

// The ground-snap toggle (`GroundSnapEnabledEditorActionCubit`) with its button and its flag.
struct LidarGroundSnapAction
{
    std::unique_ptr<EditorActionCubitBase> cubit;
    EditorActionConfig config;
    std::function<bool()> enabled;
};

// Creates the lidar tools of the editor screens (the point finder, the hide-points tool, the
// segmentation tool and the universal screen's figure tools) with the inputs the page gave it.
// The page supplies it; the screens own and close what it creates, except the hide-other-points
// action, which stays the factory's.
class LidarEditorToolsFactory
{
public:
    virtual ~LidarEditorToolsFactory() = default;

    // The hide-points-outside-selection tool, over a point finder that uses the checker; its
    // states implement LidarHidePointsSelectionStateKind.
    [[nodiscard]] virtual std::unique_ptr<NonFigureToolCubit>
    createHidePointsTool(PointInScreenAreaChecker &checker) = 0;
    // The hide-other-points action (`ActivateHidePointsOutsideSelectionEditorActionCubit`) and
    // its button.
    [[nodiscard]] virtual EditorActionConfig hideOtherPointsActionConfig() = 0;

    // The segmentation screen's tool; null when the factory has none.
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit> createSegmentationTool() { return {}; }

    // The universal screen's figure tools, null for an entry the configuration lacks.
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit>
    createCuboidTool(const LidarToolCreationContext &)
    {
        return {};
    }
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit>
    createPointCloudPolylineTool(const LidarToolCreationContext &)
    {
        return {};
    }
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit>
    createLidarToLidarCalibrationTool(const LidarToolCreationContext &)
    {
        return {};
    }
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit>
    createPolyline3dTool(const LidarToolCreationContext &)
    {
        return {};
    }
    [[nodiscard]] virtual std::unique_ptr<FigureToolCubit>
    createGroundReconstructionTool(const LidarToolCreationContext &)
    {
        return {};
    }

    // The ground-snap toggle starting at `initiallyEnabled`, saving each change through `save`
    // (null without a settings repository); none when the factory has no such action.
    [[nodiscard]] virtual std::optional<LidarGroundSnapAction>
    createGroundSnapAction(bool initiallyEnabled, std::function<void(bool)> save)
    {
        (void)initiallyEnabled;
        (void)save;
        return std::nullopt;
    }
};

} // namespace annotation_editor
