#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listener_rules.h"
#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "annotation_editor/editor_3d/visualization/image_projection_textures.h"
#include "kestrum_common/segmentation/cuboids_loader_cubit.h"
#include "kestrum_common/segmentation/frame_address_map.h"
#include "kestrum_common/segmentation/image_projection_loader_cubit.h"
#include "kestrum_common/segmentation/intensities_loader_cubit.h"
#include "kestrum_common/segmentation/labels_loader_state.h"

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace annotation_editor {
class AngularHideFilterCubit;
class DistanceFromEgoRulerCubit;
} // namespace annotation_editor

namespace kestrum::api {
struct FrameGroup;
}

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class LabelsLoaderCubit;
struct LidarFrame;
class LidarSequence;
} // namespace kestrum::common

namespace scene {
class Texture;
}

namespace halvane::sequences {

class CameraCalibrationCubit;
class CameraImagePanelVisibilityCubit;
class CarPathVisiblityCubit;
class CuboidCameraFocusEnabledCubit;
class CuboidVisiblityCubit;
class GroundReconstructionCubit;
class SelectedCuboidIsolationSettingsCubit;
class SequenceDetail;
class SequenceDetailsPageModeCubit;
class SequenceExistingAnnotationsListener;
struct AnnotationHistoryState;
struct RelatedImageSpaceDatasetAnnotationsCubitState;
struct SequenceAnnotationsLoaderCubitState;
class SequenceListenerTable;
struct UpdateSequenceLidarCalibrationPermissionsState;
class SequenceViewerPerformanceLogger;
struct SequenceViewerConfiguration;

// The label files of a version's frame group by frame of the sequence: files without an
// address or without a frame of that key text are left out.
[[nodiscard]] kestrum::common::FrameAddressMap
sequenceHistoryLabelAddresses(const SequenceDetail &sequence,
                              const kestrum::api::FrameGroup *group);

// The holders the primary rows watch; a row whose holder is absent is left out.
struct SequencePrimaryListenerSources
{
    kestrum::core::Cubit<kestrum::common::LabelsLoaderState> *labels = nullptr;
    kestrum::core::Cubit<kestrum::common::IntensitiesLoaderState> *intensities = nullptr;
    kestrum::core::Cubit<kestrum::common::ImageProjectionLoaderState> *imageProjection = nullptr;
    kestrum::core::Cubit<kestrum::common::CuboidsLoaderState> *cuboidsLoader = nullptr;
    CuboidVisiblityCubit *cuboidVisibility = nullptr;
    GroundReconstructionCubit *ground = nullptr;
    CarPathVisiblityCubit *carPath = nullptr;
    CameraImagePanelVisibilityCubit *imagePanels = nullptr;
    CameraCalibrationCubit *cameraCalibration = nullptr;
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    annotation_editor::DistanceFromEgoRulerCubit *distanceRuler = nullptr;
    annotation_editor::AngularHideFilterCubit *angularFilter = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
    SelectedCuboidIsolationSettingsCubit *cuboidIsolation = nullptr;
    CuboidCameraFocusEnabledCubit *cuboidFocusEnabled = nullptr;
    // The page's annotation history: a picked version's labels load into the labels loader.
    kestrum::core::Cubit<AnnotationHistoryState> *history = nullptr;
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    // The stored annotations and what applies them; the row needs both.
    kestrum::core::Cubit<SequenceAnnotationsLoaderCubitState> *annotations = nullptr;
    SequenceExistingAnnotationsListener *existingAnnotations = nullptr;
    // The image items related to the sequence's camera images.
    kestrum::core::Cubit<RelatedImageSpaceDatasetAnnotationsCubitState> *relatedAnnotations =
        nullptr;
    // The lidar calibration permission switch (only with a dataset): a refused change is shown.
    kestrum::core::Cubit<UpdateSequenceLidarCalibrationPermissionsState>
        *lidarCalibrationPermission = nullptr;
};

// What the rows do beyond the scene: the page's notifications, settings and own operations.
// Every member is optional.
struct SequencePrimaryListenerActions
{
    std::function<void(const SequenceViewerErrorText &)> showError;
    // Whether the signed-in user may see the sequence's labels.
    std::function<bool()> labelsShown;
    // The cuboid editor or viewer is the page mode: it shows the cuboids itself.
    std::function<bool()> cuboidEditorActive;
    // The loaded frames (the file cuboids are placed with their poses); valid during the call.
    std::function<const kestrum::common::LidarSequence *()> loadedFrames;
    std::function<void(annotation_editor::EgoVisualizationMode)> saveEgoMode;
    std::function<void(SequenceSidePanelTab)> setLabelsTab;
    std::function<SequenceSidePanelTab()> labelsTab;
    // An editor mode was entered: the cuboid editor's next submission starts from a fresh
    // baseline.
    std::function<void()> resetCuboidDiff;
    // The calibration editor was entered: the right panel opens on its calibration view.
    std::function<void()> openCalibrationPanel;
    // The viewer mode was entered: the isolate-box value is cleared.
    std::function<void()> clearIsolationBox;
    // The related image items were loaded (every new loaded value): the metrics take them.
    std::function<void(const RelatedImageSpaceDatasetAnnotationsCubitState &)>
        relatedAnnotationsLoaded;
    // Schedules the cuboid focus recomputation after the next drawn frame.
    std::function<void()> recomputeCuboidFocus;
    // The scene texture behind a loaded camera image; null while it has none. Without it no
    // image projection mode is made and no texture reaches the image panels.
    annotation_editor::SceneTextureOfPooled sceneTextureOf;
};

// The primary rows that wire the viewer's holders to its 3D scene: labels, intensities, image
// colours and file cuboids to the point cloud and cuboid managers, visibility, ground, ego path,
// image panels and calibration offsets, the distance ruler and angular filter, the selected
// frame and the visible frames, cuboid isolation, the page mode and the cuboid focus. Rows that
// act on the scene take their managers when they run; an absent manager skips the action.
// Actions marked to wait for the scene run once the manager joined a scene.
class SequencePrimaryListeners final
{
public:
    SequencePrimaryListeners(const SequenceViewerConfiguration &configuration,
                             std::shared_ptr<const SequenceDetail> sequence,
                             SequenceSceneTargetsSource targets,
                             SequenceViewerPerformanceLogger *perfLogger = nullptr);
    ~SequencePrimaryListeners();

    // Adds the rows in table order. The configuration, holders and actions must outlive the
    // table.
    void install(SequenceListenerTable &table, const SequencePrimaryListenerSources &sources,
                 SequencePrimaryListenerActions actions, const S &texts);

    [[nodiscard]] bool wasInCuboidMode() const { return m_wasInCuboidMode; }
    // The calibration editor changed the camera under calibration or its edit: the image
    // projection mode takes the camera (or none) and the deltas given (an absent delta stays)
    // and, while the points are coloured by it, recolours them. Nothing before the mode is
    // made.
    void updateCameraCalibrationData(std::optional<kestrum::common::LidarCameraImage> camera,
                                     std::optional<Eigen::Vector3d> positionDelta,
                                     std::optional<Eigen::Quaterniond> rotationDelta);

    // The image projection mode made from the first loaded textures; null before.
    [[nodiscard]] const std::shared_ptr<annotation_editor::ImageProjectionVisualizationMode> &
    imageProjectionMode() const
    {
        return m_imageProjectionMode;
    }

private:
    void onPageModeChanged(DatasetSequenceDetailPageMode mode);
    void forwardTexturesToImagePanels(const kestrum::common::TexturesByFrameKey &textures);
    void makeImageProjectionModeOnce(const kestrum::common::TexturesByFrameKey &textures);
    void followCameraUnderCalibration(const kestrum::common::LidarFrame &frame);
    void installLoaderRows(SequenceListenerTable &table,
                           const SequencePrimaryListenerSources &sources, const S &texts);
    void installVisibilityRows(SequenceListenerTable &table,
                               const SequencePrimaryListenerSources &sources);
    void installFrameRows(SequenceListenerTable &table,
                          const SequencePrimaryListenerSources &sources);
    void loadFileCuboids(const kestrum::common::CuboidsByFrameKey &cuboids);

    const SequenceViewerConfiguration &m_configuration;
    std::shared_ptr<const SequenceDetail> m_sequence;
    SequenceSceneTargetsSource m_targets;
    SequenceViewerPerformanceLogger *m_perfLogger = nullptr;
    SequencePrimaryListenerSources m_sources;
    SequencePrimaryListenerActions m_actions;
    SequenceLabelLoadFailures m_labelFailures;
    bool m_wasInCuboidMode = false;
    std::shared_ptr<annotation_editor::ImageProjectionVisualizationMode> m_imageProjectionMode;
    // Ends the scene-ready waits with the rows.
    std::unique_ptr<QObject> m_readyContext;
};

} // namespace halvane::sequences
