#pragma once

// Lidar figures and a recording scene sink for the lidar editor screen tests.

#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"
#include "annotation_editor/editor/view/lidar_editor_screen_port.h"
#include "annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h"
#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor/widgets/lidar_canvas_scene_sink.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace lidar_screen_test {

using annotation_editor::Figure;
using annotation_editor::FigurePtr;

class CuboidTrackFigure final : public Figure, public annotation_editor::LidarCuboidTrackFigureKind
{
public:
    CuboidTrackFigure(QString uid, annotation_editor::LidarCuboidTrack track)
        : Figure(std::move(uid)), track(std::move(track))
    {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const CuboidTrackFigure &>(other).track == track;
    }
    [[nodiscard]] const annotation_editor::LidarCuboidTrack &cuboidTrack() const override
    {
        return track;
    }
    annotation_editor::LidarCuboidTrack track;
};

class SegmentationFigure final : public Figure,
                                 public annotation_editor::LidarSegmentationFigureKind,
                                 public annotation_editor::LidarSegmentationFigureData
{
public:
    using Figure::Figure;
    [[nodiscard]] FigurePtr
    withDataForAllFrames(const kestrum::common::LidarSequence &) const override
    {
        return FigurePtr(std::make_shared<SegmentationFigure>(*this));
    }
    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return entries;
    }
    std::vector<annotation_editor::LidarFrameSegmentationEntry> entries;
};

class CalibrationFigure final : public Figure,
                                public annotation_editor::LidarToLidarCalibrationFigureKind
{
public:
    CalibrationFigure(QString uid, std::vector<std::pair<QUuid, int>> references)
        : Figure(std::move(uid)), references(std::move(references))
    {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const CalibrationFigure &>(other).references == references;
    }
    [[nodiscard]] annotation_editor::LidarToLidarCalibrationByFrame
    calibrationByFrame() const override
    {
        return {};
    }
    [[nodiscard]] std::vector<annotation_editor::LidarToLidarReferenceFigure>
    referenceFigures() const override
    {
        std::vector<annotation_editor::LidarToLidarReferenceFigure> figures;
        for (const auto &[id, version] : references) {
            annotation_editor::LidarToLidarReferenceFigure figure;
            figure.id = id;
            figure.version = version;
            figures.push_back(figure);
        }
        return figures;
    }
    std::vector<std::pair<QUuid, int>> references;
};

class PlaneFigure final : public Figure, public annotation_editor::PointCloudPlaneFigureKind
{
public:
    PlaneFigure(QString uid, bool hasPlane) : Figure(std::move(uid))
    {
        if (hasPlane)
            data.plane = annotation_editor::Plane3dData{};
    }
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const PlaneFigure &>(other).data.plane.has_value() ==
                   data.plane.has_value();
    }
    [[nodiscard]] const annotation_editor::PointCloudPlaneFigureData &planeData() const override
    {
        return data;
    }
    annotation_editor::PointCloudPlaneFigureData data;
};

class Polyline3dFigure final : public Figure, public annotation_editor::Polyline3dTrackFigureKind
{
public:
    Polyline3dFigure(QString uid, int value)
        : Figure(std::move(uid)), value(value),
          track(std::make_shared<annotation_editor::Polyline3dTrack>())
    {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) && static_cast<const Polyline3dFigure &>(other).value == value;
    }
    [[nodiscard]] annotation_editor::Polyline3dTrackPtr polylineTrack() const override
    {
        return track;
    }
    int value;
    annotation_editor::Polyline3dTrackPtr track;
};

class PendingEdgeFigure final : public Figure,
                                public annotation_editor::PolylinePendingEdge3dFigureKind
{
public:
    using Figure::Figure;
    [[nodiscard]] annotation_editor::PolylinePendingEdge3d pendingEdge() const override
    {
        return {};
    }
};

template <typename T, typename... Args> FigurePtr figure(Args &&...args)
{
    return FigurePtr(std::make_shared<T>(std::forward<Args>(args)...));
}

// Records every scene call as "<call>" with its main argument in a short form.
class RecordingSceneSink final : public annotation_editor::LidarCanvasSceneSink
{
public:
    void replaceCuboidThatIsBeingEdited(
        const std::optional<annotation_editor::LidarCuboidTrack> &track) override
    {
        editedCuboid = track;
        calls << (track ? QStringLiteral("editedCuboid") : QStringLiteral("editedCuboid(none)"));
    }
    void replaceAllCuboids(const annotation_editor::CuboidRenderInfosPerFrame &value) override
    {
        cuboids = value;
        calls << QStringLiteral("cuboids");
    }
    void onFocusedPolylineChanged(
        const std::shared_ptr<const annotation_editor::PointCloudPolylineFigure> &figure) override
    {
        calls << (figure ? QStringLiteral("focusedPolyline")
                         : QStringLiteral("focusedPolyline(none)"));
    }
    void replaceNonSelectedPolylines(
        const std::vector<annotation_editor::LidarCanvasPolylineItem> &items) override
    {
        polylines = items;
        calls << QStringLiteral("polylines");
    }
    void onPendingEdgeOfFocusedPolylineChanged(
        const std::optional<annotation_editor::PolylinePendingEdge3d> &edge) override
    {
        calls << (edge ? QStringLiteral("pendingEdge") : QStringLiteral("pendingEdge(none)"));
    }
    void replaceFrameIndependentPlanes(
        const std::vector<std::pair<annotation_editor::PointCloudPlaneFigureData, bool>> &value)
        override
    {
        planes = value;
        calls << QStringLiteral("planes");
    }
    void replaceReferenceObjects(
        const std::vector<annotation_editor::LidarToLidarReferenceFigure> &figures) override
    {
        references = figures;
        calls << QStringLiteral("references");
    }
    void onLabelsChanged(const annotation_editor::LidarCanvasSegmentationLabels &value) override
    {
        labels = value;
        calls << QStringLiteral("labels");
    }
    [[nodiscard]] bool hasPolyline3dManager() const override { return withPolyline3d; }
    void
    replaceAllPolylines(const std::vector<annotation_editor::Polyline3dTrackPtr> &value) override
    {
        polylines3d = value;
        calls << QStringLiteral("polylines3d");
    }
    void replacePolylineThatIsBeingEdited(
        const annotation_editor::Polyline3dTrackPtr &track,
        const std::optional<kestrum::common::LidarFrameKey> &frame) override
    {
        editedPolyline3dFrame = frame;
        calls << (track ? QStringLiteral("editedPolyline3d")
                        : QStringLiteral("editedPolyline3d(none)"));
    }
    [[nodiscard]] bool hasHandlesManager() const override { return withHandles; }
    void replaceAllHandles(const std::vector<annotation_editor::HandlePtr> &value) override
    {
        handles = value;
        calls << QStringLiteral("handles");
        if (failHandles)
            throw std::runtime_error("handles failed");
    }

    bool withPolyline3d = true;
    bool withHandles = true;
    bool failHandles = false;
    QStringList calls;
    std::optional<annotation_editor::LidarCuboidTrack> editedCuboid;
    annotation_editor::CuboidRenderInfosPerFrame cuboids;
    std::vector<annotation_editor::LidarCanvasPolylineItem> polylines;
    std::vector<std::pair<annotation_editor::PointCloudPlaneFigureData, bool>> planes;
    std::vector<annotation_editor::LidarToLidarReferenceFigure> references;
    annotation_editor::LidarCanvasSegmentationLabels labels;
    std::vector<annotation_editor::Polyline3dTrackPtr> polylines3d;
    std::optional<kestrum::common::LidarFrameKey> editedPolyline3dFrame;
    std::vector<annotation_editor::HandlePtr> handles;
};

// A cuboid tool state: editing (or view-only) with an optional cuboid, maybe while a handle
// is dragged.
class CuboidToolState final
    : public annotation_editor::ToolStateOf<CuboidToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarCuboidToolStateKind,
      public annotation_editor::LidarHandleInteractionStateKind,
      public annotation_editor::EditingLidarCuboidStateKind
{
public:
    CuboidToolState(std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid,
                    bool editing = true, bool dragging = false,
                    std::vector<annotation_editor::ToolActionPtr> actions = {},
                    annotation_editor::FigureType type = typeid(CuboidTrackFigure))
        : ToolStateOf(type, std::move(actions), {}, {}), cuboid(std::move(cuboid)),
          editing(editing), dragging(dragging)
    {}
    [[nodiscard]] std::optional<kestrum::common::pointcloud::PointCloudCuboid>
    activeFrameCuboid() const override
    {
        return cuboid;
    }
    [[nodiscard]] bool isEditingState() const override { return editing; }
    [[nodiscard]] std::optional<kestrum::common::LidarFrameKey> activeFrameKey() const override
    {
        return activeFrame;
    }
    [[nodiscard]] bool handleInteractionInProgress() const override { return dragging; }
    [[nodiscard]] std::shared_ptr<const kestrum::common::pointcloud::PointCloudCuboid>
    editedCuboid() const override
    {
        if (!editing || !cuboid)
            return nullptr;
        return std::make_shared<const kestrum::common::pointcloud::PointCloudCuboid>(*cuboid);
    }

    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;
    bool editing;
    bool dragging;
    std::optional<kestrum::common::LidarFrameKey> activeFrame;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &state = static_cast<const CuboidToolState &>(other);
        return FigureToolCubitState::equalsOwnMembers(other) && state.cuboid == cuboid &&
               state.editing == editing && state.dragging == dragging &&
               state.activeFrame == activeFrame;
    }
};

// One state class per lidar kind.
class SelectedPolylineState final
    : public annotation_editor::ToolStateOf<SelectedPolylineState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarSelectedPolylineStateKind
{
public:
    explicit SelectedPolylineState(kestrum::common::pointcloud::PointCloudPolyline polyline)
        : ToolStateOf(typeid(PlaneFigure), {}, {}, {}), polyline(std::move(polyline))
    {}
    [[nodiscard]] kestrum::common::pointcloud::PointCloudPolyline selectedPolyline() const override
    {
        return polyline;
    }
    kestrum::common::pointcloud::PointCloudPolyline polyline;
};

class Polyline3dEditingState final
    : public annotation_editor::ToolStateOf<Polyline3dEditingState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarPolyline3dEditingStateKind
{
public:
    explicit Polyline3dEditingState(std::optional<QString> toast, int step = 0)
        : ToolStateOf(typeid(Polyline3dFigure), {}, {}, {}), toast(std::move(toast)), step(step)
    {}
    [[nodiscard]] std::optional<QString> pendingCrossFrameToast() const override { return toast; }
    std::optional<QString> toast;
    int step;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &state = static_cast<const Polyline3dEditingState &>(other);
        return state.toast == toast && state.step == step;
    }
};

class CalibrationToolState final
    : public annotation_editor::ToolStateOf<CalibrationToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarCalibrationToolStateKind
{
public:
    CalibrationToolState(std::optional<int> version, double x)
        : ToolStateOf(typeid(CalibrationFigure), {}, {}, {}), version(version), x(x)
    {}
    [[nodiscard]] std::optional<annotation_editor::LidarToLidarCalibrationByFrame>
    calibration() const override
    {
        annotation_editor::LidarToLidarCalibrationByFrame data;
        data[0].positionDelta.x() = x;
        return data;
    }
    [[nodiscard]] std::optional<int> dataVersion() const override { return version; }
    std::optional<int> version;
    double x;

protected:
    [[nodiscard]] bool
    equalsOwnMembers(const annotation_editor::ToolCubitState &other) const override
    {
        const auto &state = static_cast<const CalibrationToolState &>(other);
        return state.version == version && state.x == x;
    }
};

template <typename State, typename... Args>
annotation_editor::EditorCubitState stateWith(Args &&...args)
{
    annotation_editor::EditorCubitState state;
    state.activeFigureToolState =
        annotation_editor::FigureToolStatePtr(std::make_shared<State>(std::forward<Args>(args)...));
    return state;
}

// Records the screen's outside calls as short texts.
class RecordingScreenPort final : public annotation_editor::LidarEditorScreenPort
{
public:
    [[nodiscard]] annotation_editor::CameraProjectionMode viewerProjectionMode() const override
    {
        return viewerMode;
    }
    void changeCameraProjectionMode(const annotation_editor::CameraProjectionMode &mode) override
    {
        viewerMode = mode;
        calls << QStringLiteral("changeProjection");
    }
    [[nodiscard]] std::optional<annotation_editor::CameraProjectionMode>
    projectionActionMode() const override
    {
        return actionMode;
    }
    void triggerProjectionAction() override { calls << QStringLiteral("triggerProjection"); }
    void
    showCuboidSideViews(const std::optional<kestrum::common::pointcloud::PointCloudCuboid> &cuboid,
                        bool enabled) override
    {
        sideViewCuboid = cuboid;
        calls << QStringLiteral("sideViews(%1)").arg(enabled ? "on" : "off");
    }
    void applyLidarToLidarCalibration(
        const std::optional<annotation_editor::LidarToLidarCalibrationByFrame> &current,
        const annotation_editor::LidarToLidarCalibrationByFrame &) override
    {
        appliedCalibration = current;
        calls << QStringLiteral("calibration");
    }
    void showNotice(annotation_editor::LidarScreenNoticeKind, const QString &text) override
    {
        notices << text;
    }

    annotation_editor::CameraProjectionMode viewerMode =
        annotation_editor::PerspectiveCameraProjectionMode{};
    std::optional<annotation_editor::CameraProjectionMode> actionMode;
    QStringList calls;
    QStringList notices;
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> sideViewCuboid;
    std::optional<annotation_editor::LidarToLidarCalibrationByFrame> appliedCalibration;
};

} // namespace lidar_screen_test
