#pragma once

#include "annotation_editor/editor/editor_cubit_listener.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace annotation_editor {

class AnnotationModificationsSubmissionCubit;
class LidarEditorScreenPort;
struct AnnotationModificationsSubmissionCubitState;

// The object id of the active frame's cuboid of a cuboid tool state; none otherwise.
[[nodiscard]] std::optional<QUuid> lidarActiveFrameCuboidObjectId(const EditorCubitState &state);

// When the projection change stops being available, switches the projection-mode button back
// to the perspective view (if it is not there already).
class LidarSwitchBackToPerspectiveListener final : public EditorCubitListener
{
public:
    LidarSwitchBackToPerspectiveListener(LidarEditorScreenPort &port,
                                         std::optional<FigureType> pointCloudPolylineType)
        : m_port(port), m_pointCloudPolylineType(pointCloudPolylineType)
    {}
    [[nodiscard]] bool listenWhen(const EditorCubitState &previous,
                                  const EditorCubitState &next) const override;
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    LidarEditorScreenPort &m_port;
    std::optional<FigureType> m_pointCloudPolylineType;
};

// While the viewer shows the orthographic view of a point of interest, keeps it centred on the
// edited cuboid; a handle drag moves it only when the drag ends. The first state only sets the
// memory.
class LidarCuboidOrthographicProjectionListener final : public EditorCubitListener
{
public:
    explicit LidarCuboidOrthographicProjectionListener(LidarEditorScreenPort &port) : m_port(port)
    {}
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    [[nodiscard]] std::optional<CameraProjectionMode>
    desiredProjection(const EditorCubitState &state) const;

    LidarEditorScreenPort &m_port;
    std::optional<std::optional<CameraProjectionMode>> m_lastApplied;
};

// Shows the cuboid side views around the active cuboid or the selected polyline's bounding
// cuboid and hides them otherwise; still while a handle is dragged.
class LidarCuboidSideViewsListener final : public EditorCubitListener
{
public:
    explicit LidarCuboidSideViewsListener(LidarEditorScreenPort &port) : m_port(port) {}
    void listen(QObject &context, const EditorCubitState &state) override;
    // Runs the listener once for `state` after the current event-loop turn (the screen calls
    // it when it makes the listener, with the editor's state then).
    void scheduleInitialUpdate(QObject &context, const EditorCubitState &state);

private:
    LidarEditorScreenPort &m_port;
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> m_lastCuboid;
    std::optional<bool> m_lastEnabled;
};

// Tells the caller the object id of the active frame's cuboid when it changes.
class LidarSelectedCuboidTrackListener final : public EditorCubitListener
{
public:
    using Callback = std::function<void(const std::optional<QUuid> &)>;
    explicit LidarSelectedCuboidTrackListener(Callback callback) : m_callback(std::move(callback))
    {}
    [[nodiscard]] bool listenWhen(const EditorCubitState &previous,
                                  const EditorCubitState &next) const override;
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    Callback m_callback;
};

// Shows the 3D polyline tool's cross-frame notice when a different one is pending.
class LidarCrossFrameNoticeListener final : public EditorCubitListener
{
public:
    explicit LidarCrossFrameNoticeListener(LidarEditorScreenPort &port) : m_port(port) {}
    [[nodiscard]] bool listenWhen(const EditorCubitState &previous,
                                  const EditorCubitState &next) const override;
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    LidarEditorScreenPort &m_port;
};

// Pushes the lidar-to-lidar calibration into the scene when the calibration tool's data
// version changes; with the tool inactive, the calibration of the first calibration figure.
class LidarCalibrationChangesListener final : public EditorCubitListener
{
public:
    LidarCalibrationChangesListener(LidarEditorScreenPort &port,
                                    LidarToLidarCalibrationByFrame initialCalibration)
        : m_port(port), m_initial(std::move(initialCalibration))
    {}
    void listen(QObject &context, const EditorCubitState &state) override;

private:
    LidarEditorScreenPort &m_port;
    LidarToLidarCalibrationByFrame m_initial;
    std::optional<int> m_lastVersion;
};

// The submission baseline of the universal screen: the figures the service last knew and the
// figures of the submission under way.
struct LidarSubmissionBaseline
{
    std::vector<FigurePtr> baseline;
    std::optional<std::vector<FigurePtr>> pending;
};

// The outcome listeners of the submission holder: a new error clears the pending figures and
// shows "No changes to submit" or "Failed to submit annotations"; a new result shows
// "Successfully submitted annotations" and moves the baseline to the pending figures. The
// holder publishes an in-progress state without a result while a request runs, so an equal
// result still counts as new.
class LidarSubmissionListeners final
{
public:
    LidarSubmissionListeners(AnnotationModificationsSubmissionCubit &submission,
                             LidarEditorScreenPort &port, LidarSubmissionBaseline &baseline,
                             QObject &context);
    ~LidarSubmissionListeners();

private:
    void onState(const AnnotationModificationsSubmissionCubitState &state);

    LidarEditorScreenPort &m_port;
    LidarSubmissionBaseline &m_baseline;
    std::unique_ptr<AnnotationModificationsSubmissionCubitState> m_previous;
};

} // namespace annotation_editor
