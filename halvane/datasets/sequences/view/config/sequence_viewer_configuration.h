#pragma once

#include "halvane/datasets/sequence_url/cuboid_grid_view_column.h"
#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "halvane/datasets/sequence_url/image_space_viewports_params_serializer.h"
#include "halvane/datasets/sequences/models/camera_calibration.h"
#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_common/frames/frame_load_spec.h"
#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_common/segmentation/cuboids_loader_cubit.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include <QByteArray>
#include <QQuaternion>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <QVector3D>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QWidget;

namespace annotation_editor {
struct CameraState;
class Figure;
class LidarUniversalEditorCubit;
class PolylineAnnotations3dObjectsManager;
class VisualizationMode;
struct ObjectClassificationPipelineConfiguration;
} // namespace annotation_editor

namespace kestrum::common {
struct MultiWindowLayoutControllerState;
}

namespace halvane::sequences {

// How the save button shows a running submission.
enum class LoadingIndicatorType { progress, indeterminate };

// Why a task ended in the viewer; the viewer never sends taskSkipped itself.
enum class LidarTaskFinishReason { resultSubmitted, abandonClicked, taskSkipped };

// Feature switches and debug options of one sequence viewer.
struct SequenceViewerConfig
{
    bool useGpuTextures = false;
    bool lockCameraToFrame = false;
    bool qcEnabled = false;
    bool hidePointsOutsideChunk = true;
    bool segmentationImagePreviews = false;
    bool startWithEmptyLabels = true;
    bool hideLoadedCuboids = true;
    LoadingIndicatorType loadingIndicatorType = LoadingIndicatorType::indeterminate;
    kestrum::common::AnnotationColorMode annotationsColorMode =
        kestrum::common::AnnotationColorMode::label;
    std::optional<EditorLayoutType> editorLayoutType;
    bool perfLogEnabled = false;
    bool debugRotationEnabled = false;
    bool debugPerfEnabled = false;
    int synthFramesCount = 0;
    bool sequenceToolsEnabled = false;

    // The layout the viewer opens with: windows when none was given.
    [[nodiscard]] EditorLayoutType effectiveEditorLayoutType() const;
    // The configuration of the practice pages (the defaults above).
    [[nodiscard]] static SequenceViewerConfig practice();

    bool operator==(const SequenceViewerConfig &) const = default;
};

// The view state to restore, as read from the page address.
struct SequenceViewerInitialState
{
    static constexpr double kDefaultImagePanelDistance = 5.0;
    static constexpr double kDefaultImagePanelOpacity = 0.7;

    std::vector<int> hiddenFrames;
    std::optional<kestrum::common::VisualizationModeQueryParamsDefinition> visualizationModeParams;
    double lidarPointScale = 2.0;
    std::optional<int> frameIndex;
    std::optional<QVector3D> cameraPosition;
    std::optional<QQuaternion> cameraRotation;
    bool cuboidVisibility = false;
    std::optional<CameraViewports> imageSpaceViewports;
    std::optional<QUuid> cuboidTrackingUid;
    std::optional<std::set<CuboidGridViewColumn>> cuboidGridColumnVisibility;
    std::optional<QUuid> issueUid;
    std::optional<bool> showPointCloudOverlay;
    std::optional<bool> imagePanelsVisible;
    std::optional<double> imagePanelDistance;
    std::optional<double> imagePanelOpacity;

    // Absent: on, except for coworkers.
    [[nodiscard]] bool pointCloudOverlayShown(bool userIsCoworker) const;
    // The practice pages' state: no hidden frame, the label mode, point scale 2.
    [[nodiscard]] static SequenceViewerInitialState practice();
};

// Identifiers and data sources of one sequence viewer.
struct SequenceViewerData
{
    using HelperFigures = std::vector<std::shared_ptr<const annotation_editor::Figure>>;
    using ObjectPipeline =
        std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>;

    std::optional<kestrum::common::DatasetId> datasetId;
    std::optional<kestrum::common::DatasetOrSliceId> datasetOrSliceId;
    std::optional<kestrum::common::DatasetId> relatedImageDatasetId;
    std::optional<kestrum::common::Box3> pointsChunkBox;
    bool loadSequenceAnnotations = false;
    bool downloadCuboidsFromS3 = true;
    std::optional<QString> loadQueryParam;
    std::optional<kestrum::common::FrameLoadSpec> frameLoadSpec;
    std::optional<std::vector<QString>> showSensors;
    std::optional<kestrum::common::SequenceWindowsLayoutDefinition> layoutDefinition;
    std::vector<CameraCalibration> cameraCalibrations;
    std::vector<int> assignableLabels;
    std::optional<QString> visibleLabels;
    std::optional<QByteArray> lockedCategories;
    // Shared so that the record stays cheap to copy; the figures are never changed.
    std::shared_ptr<const HelperFigures> practiceHelperFigures;
    std::shared_ptr<const ObjectPipeline> objectPipeline;
    std::optional<QString> ownerName;
    bool ownerFromLegacyHandle = false;

    // Replaces the given fields; an absent argument keeps the old value (it cannot clear one).
    struct Changes
    {
        std::optional<std::vector<int>> assignableLabels;
        std::optional<kestrum::common::DatasetOrSliceId> datasetOrSliceId;
        std::optional<QByteArray> lockedCategories;
        std::shared_ptr<const ObjectPipeline> objectPipeline;
        std::shared_ptr<const HelperFigures> practiceHelperFigures;
    };
    [[nodiscard]] SequenceViewerData copyWith(const Changes &changes) const;

    [[nodiscard]] static SequenceViewerData
    forPracticeTask(std::optional<kestrum::common::Box3> pointsChunkBox,
                    bool downloadCuboidsFromS3 = true);
};

// How the viewer reports back to the page; an absent function is skipped.
struct SequenceViewerCallbacks
{
    std::function<void(const std::vector<int> &)> onHiddenFramesChanged;
    std::function<void(const annotation_editor::VisualizationMode &)> onVisualizationModeChanged;
    std::function<void(double)> onLidarPointScaleChanged;
    // The selected frame index, or -1 when no frame is selected.
    std::function<void(int)> onFrameChanged;
    std::function<void(const annotation_editor::CameraState &)> onCameraStateChanged;
    std::function<void(bool)> onCuboidVisibilityChanged;
    std::function<void(const QUuid &)> onCuboidTrackingUidSelected;
    std::function<void(kestrum::common::AnnotationColorMode)> onAnnotationsColorModeChanged;
    std::function<void(const kestrum::common::CuboidsByFrameKey &)> onCuboidsLoaded;
    std::function<void(LidarTaskFinishReason)> onTaskFinished;
    std::function<void(const QString &)> onChunkBoxChanged;
    std::function<void(const std::map<int, bool> &)> onLabelsVisibilityChanged;
    std::function<void(annotation_editor::PolylineAnnotations3dObjectsManager &)>
        onPolylineObjectsManagerCreated;
    std::function<void(annotation_editor::LidarUniversalEditorCubit &)>
        onUniversalEditorCubitCreated;
    std::function<void(const kestrum::common::MultiWindowLayoutControllerState &)>
        onWindowsLayoutChanged;
    std::function<void(const std::optional<QUuid> &)> onIssueUidChanged;
    std::function<void(const std::set<CuboidGridViewColumn> &)> onCuboidGridColumnVisibilityChanged;
    std::function<void(EditorLayoutType)> onEditorLayoutTypeChanged;
    std::function<void(bool)> onShowPointsOutsideChunkChanged;
    std::function<void(bool)> onPointCloudOverlayVisibilityChanged;
    std::function<void(const CameraViewports &)> onImageSpaceViewportsChanged;
    std::function<std::map<QString, QString>()> currentQueryParams;
};

// How a page opens the sequence viewer: four immutable records.
struct SequenceViewerConfiguration
{
    SequenceViewerConfig config;
    SequenceViewerInitialState initialState;
    SequenceViewerData data;
    SequenceViewerCallbacks callbacks;

    // Replaces the data and, when given, the config; initial state and callbacks are kept.
    [[nodiscard]] SequenceViewerConfiguration
    copyWith(SequenceViewerData newData,
             std::optional<SequenceViewerConfig> newConfig = std::nullopt) const;

    [[nodiscard]] static SequenceViewerConfiguration
    forPracticeTask(std::optional<kestrum::common::Box3> pointsChunkBox,
                    std::optional<SequenceViewerCallbacks> callbacks = std::nullopt,
                    bool downloadCuboidsFromS3 = true);
};

// Options of the cuboid editor: whether the sequence's stored cuboids are editable.
struct CuboidEditorDependencies
{
    bool editableExistingCuboids = false;
};

} // namespace halvane::sequences
