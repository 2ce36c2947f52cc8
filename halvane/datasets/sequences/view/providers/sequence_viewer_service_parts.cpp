#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/annotations/sequence_polyline_objects_manager.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_scene_hooks.h"
#include "halvane/datasets/sequences/view/navigation/sequence_playback_tickers.h"
#include "halvane/datasets/sequences/view/navigation/sequence_playback_wiring.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/widgets/sequence_known_label_maps.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loader_inputs.h"

#include <annotation_editor/editor/active_editor_cubit_changes_notifier.h>
#include <annotation_editor/editor/editor_cubit_listener.h>
#include <annotation_editor/editor/figure.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h>
#include <annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h>
#include <annotation_editor/editor_3d/settings/viewer_3d_setting_types.h>
#include <annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h>
#include <annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h>
#include <annotation_editor/editor_3d/visibility/lidar_frames_repository.h>
#include <annotation_editor/editor_3d/visibility/visible_points_controller.h>
#include <annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h>
#include <annotation_editor/editor_3d/visualization/neutral_visualization_mode.h>
#include <annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h>
#include <annotation_editor/editor_3d/workers/asynchronous_points_processor.h>
#include <annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h>
#include <annotation_editor/lidar/utils/calibration_reference_objects_manager.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/editor_handles_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/helper_objects_3d_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <annotation_editor/lidar/utils/plane_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>
#include <kestrum_common/segmentation/image_projection_loader_cubit.h>
#include <kestrum_common/segmentation/intensities_loader_cubit.h>
#include <scene/math/box3.h>

#include <Eigen/Geometry>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace halvane::sequences {

namespace {

using annotation_editor::ThreeMeshManager;

// Boxes a part; scene managers are disposed before they are deleted.
template <typename T> SequenceViewerOwnedPart serviceBoxedPart(std::unique_ptr<T> part)
{
    if constexpr (std::is_base_of_v<ThreeMeshManager, T>)
        return SequenceViewerPartBox::owning<T>(std::move(part),
                                                [](T &manager) { manager.dispose(); });
    else
        return SequenceViewerPartBox::owning<T>(std::move(part));
}

std::vector<kestrum::common::LidarFrameKey> servicePartsAllFrameKeys(const SequenceDetail &sequence)
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    keys.reserve(sequence.frames().size());
    for (const auto &frame : sequence.frames())
        keys.push_back(frame.frameKey());
    return keys;
}

kestrum::common::FrameAddressMap
servicePartsAddresses(const std::map<kestrum::common::LidarFrameKey, QString> &links)
{
    kestrum::common::FrameAddressMap addresses;
    addresses.reserve(links.size());
    for (const auto &[key, link] : links)
        addresses.emplace_back(key, QUrl(link));
    return addresses;
}

kestrum::common::ImageAddressesByFrameKey
servicePartsImageAddresses(const std::map<kestrum::common::LidarFrameKey, QStringList> &links)
{
    kestrum::common::ImageAddressesByFrameKey addresses;
    for (const auto &[key, list] : links)
        addresses[key] = std::vector<QString>(list.begin(), list.end());
    return addresses;
}

QHash<QString, QString> servicePartsHash(const std::map<QString, QString> &map)
{
    QHash<QString, QString> hash;
    for (const auto &[key, value] : map)
        hash.insert(key, value);
    return hash;
}

// The categories to show alone: the codes of a comma-separated list; entries that are not
// whole numbers are left out, and nothing remains for an empty list.
std::optional<annotation_editor::ShowOnlyCategoriesConfig>
servicePartsShowOnlyCategories(const std::optional<QString> &visibleLabels)
{
    if (!visibleLabels)
        return std::nullopt;
    annotation_editor::ShowOnlyCategoriesConfig config;
    for (const auto &part : visibleLabels->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok)
            config.categories.push_back(code);
    }
    if (config.categories.empty())
        return std::nullopt;
    return config;
}

annotation_editor::Rotation servicePartsRotationOf(const QQuaternion &rotation)
{
    const Eigen::Quaterniond quaternion(rotation.scalar(), rotation.x(), rotation.y(),
                                        rotation.z());
    // Yaw about z, then pitch about y, then roll about x, as the camera's rotation composes.
    const Eigen::Vector3d angles = quaternion.normalized().toRotationMatrix().eulerAngles(2, 1, 0);
    annotation_editor::Rotation result;
    result.yaw = angles[0];
    result.pitch = angles[1];
    result.roll = angles[2];
    return result;
}

std::optional<annotation_editor::CuboidColorTable>
servicePartsLabelColors(const SequenceDetail &sequence)
{
    const auto colors = knownLabelNameColorMap(sequence.knownLabels());
    annotation_editor::CuboidColorTable table;
    if (colors) {
        for (const auto &[name, color] : *colors)
            table[name] = QColor::fromRgb(QRgb(color));
    }
    return table;
}

} // namespace

// ---- scene holders ----

SequenceViewerSceneHolders::SequenceViewerSceneHolders(
    kestrum::core::Clock &clock, annotation_editor::Viewer3dSettingsRepository &settings)
    : framesRepository(std::make_unique<annotation_editor::InMemoryLidarFramesRepository>()),
      visiblePoints(std::make_unique<annotation_editor::FramesBasedVisiblePointsController>(
          *framesRepository)),
      distanceFromEgoRuler(std::make_unique<annotation_editor::DistanceFromEgoRulerCubit>()),
      angularHideFilter(
          std::make_unique<annotation_editor::AngularHideFilterCubit>(settings, clock)),
      cameraFocusPointFinder(std::make_unique<annotation_editor::CameraFocusPointFinder>()),
      polylineRendering(
          std::make_unique<annotation_editor::PointCloudPolylineRenderingSettingsCubit>(settings,
                                                                                        clock))
{}

SequenceViewerSceneHolders::~SequenceViewerSceneHolders()
{
    polylineRendering->close();
    angularHideFilter->close();
    distanceFromEgoRuler->close();
}

annotation_editor::CameraPose
sequenceViewerInitialCamera(const SequenceViewerConfiguration &configuration)
{
    const auto &initial = configuration.initialState;
    const auto &chunk = configuration.data.pointsChunkBox;
    if (!initial.cameraPosition && !initial.cameraRotation && chunk) {
        scene::Box3 box;
        box.min = scene::Vec3(float(chunk->min[0]), float(chunk->min[1]), float(chunk->min[2]));
        box.max = scene::Vec3(float(chunk->max[0]), float(chunk->max[1]), float(chunk->max[2]));
        return annotation_editor::getCameraPositionAndRotationToLookAtChunk(box);
    }
    annotation_editor::CameraPose pose;
    if (initial.cameraPosition) {
        const auto &position = *initial.cameraPosition;
        pose.position = Eigen::Vector3d(position.x(), position.y(), position.z());
    }
    if (initial.cameraRotation)
        pose.rotation = servicePartsRotationOf(*initial.cameraRotation);
    return pose;
}

// ---- factory ----

SequenceViewerServiceParts::SequenceViewerServiceParts(SequenceViewerServices services)
    : m_services(std::move(services)), m_scene(*m_services.clock, *m_services.viewer3dSettings)
{}

SequenceViewerServiceParts::~SequenceViewerServiceParts() = default;

SequenceViewerOwnedPart SequenceViewerServiceParts::create(const QString &name)
{
    if (auto part = createEditorObserver(name))
        return part;
    if (name == QLatin1String("editor3dContentInteractionsCubit"))
        return serviceBoxedPart(
            std::make_unique<annotation_editor::Editor3dContentInteractionsCubit>());
    if (name == QLatin1String("cursorRayChangeNotifier"))
        return serviceBoxedPart(std::make_unique<annotation_editor::CursorRayChangeNotifier>());
    if (name == QLatin1String("lidarToLidarCalibrationPolylineModifier"))
        return serviceBoxedPart(
            std::make_unique<annotation_editor::LidarToLidarCalibrationPolylineModifier>(
                *m_services.clock));
    if (name == QLatin1String("helperObjects3dManager"))
        return serviceBoxedPart(std::make_unique<annotation_editor::HelperObjects3dManager>());
    if (name == QLatin1String("groundMeshManager"))
        return serviceBoxedPart(std::make_unique<annotation_editor::GroundMeshManager>());
    if (name == QLatin1String("pointsChunkBox3dContentManager") && m_state)
        return serviceBoxedPart(std::make_unique<annotation_editor::PointsChunkBox3dContentManager>(
            m_state->configuration().data.pointsChunkBox));
    if (name == QLatin1String("carPathMeshManager"))
        return createCarPath();
    if (name == QLatin1String("asynchronousPointsProcessor")) {
        // Its worker pool starts now; releasing the part stops it.
        return SequenceViewerPartBox::owning<annotation_editor::AsynchronousPointsProcessor>(
            std::make_unique<annotation_editor::AsynchronousPointsProcessor>(),
            [](annotation_editor::AsynchronousPointsProcessor &processor) { processor.dispose(); });
    }
    if (name == QLatin1String("imageWithOverlayCubit")) {
        ImageOverlayLayersState overlay;
        overlay.showPointCloud = !m_state || m_state->pointCloudOverlayOn();
        return std::make_unique<ImageOverlayLayersCubit>(overlay);
    }
    return nullptr;
}

// ---- editor observers ----

SequenceViewerOwnedPart SequenceViewerServiceParts::createEditorObserver(const QString &name)
{
    // Shared: the segmentation editor screens hold the listener for as long as they listen.
    if (name == QLatin1String("currentFiguresListener"))
        return SequenceViewerPartBox::shared(
            std::make_shared<annotation_editor::CurrentFiguresTrackingEditorCubitListener>());
    // Not boxed: the field is the notifier itself, which listeners connect to.
    if (name == QLatin1String("activeEditorCubitChangesNotifier"))
        return std::make_unique<annotation_editor::ActiveEditorCubitChangesNotifier>();
    return nullptr;
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createPlayback(
    kestrum::common::FrameSelectionAndVisibilityControllerCubit &frameSelection)
{
    if (!m_playbackTickers)
        m_playbackTickers = std::make_unique<SequenceViewerPlaybackTickers>(*m_services.clock);
    return SequenceViewerPartBox::owning<SequencePlaybackCubit>(
        createSequencePlayback(frameSelection, *m_playbackTickers));
}

std::unique_ptr<CuboidModificationsSubmitter> SequenceViewerServiceParts::createCuboidSubmitter(
    const std::optional<kestrum::common::DatasetId> &datasetId)
{
    (void)datasetId;
    return nullptr;
}

SequenceViewerOwnedPart
SequenceViewerServiceParts::createComponent(const QString &name,
                                            const SequenceViewerLoaderInputs &inputs)
{
    if (!m_state)
        return nullptr;
    if (name == QLatin1String("viewer3dControllerCubit"))
        return createViewer3dController();
    if (name == QLatin1String("lidarDataMeshManager"))
        return createLidarDataMeshManager();
    if (name == QLatin1String("top2DViewController"))
        return createTop2DViewController();
    if (name.endsWith(QLatin1String("LoaderCubit")))
        return createLoader(name, inputs);
    return createSceneManager(name);
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createViewer3dController()
{
    using namespace annotation_editor;
    const auto &sequence = m_state->sequence();
    const auto savedRanges = m_services.viewer3dSettings->getIntensityRanges();
    const auto intensity = savedRanges ? LidarIntensityVisualizationMode::withRanges(*savedRanges)
                                       : LidarIntensityVisualizationMode::fallback();
    const VisualizationModePtr neutral = NeutralVisualizationMode::white();
    const std::vector<VisualizationModePtr> modes = {
        neutral, intensity,
        std::make_shared<RainbowVisualizationMode>(sequence.indicesRangeInSequence(),
                                                   intensity->intensityRanges())};
    const auto pose = sequenceViewerInitialCamera(m_state->configuration());
    Viewer3dControllerCubit::Options options;
    options.initialCameraRotation = pose.rotation;
    options.initialLidarPointScale = m_state->configuration().initialState.lidarPointScale;
    return serviceBoxedPart(std::make_unique<Viewer3dControllerCubit>(
        modes, *m_scene.cameraFocusPointFinder, pose.position, *m_services.viewer3dSettings,
        neutral, *m_services.clock, options));
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createLidarDataMeshManager()
{
    using annotation_editor::LidarDataMeshManager;
    const auto &selection = m_state->frameNavigation.frameSelectionController;
    std::optional<kestrum::common::LidarFrameKey> selected;
    if (selection && selection->state().selectedFrameState.frame())
        selected = selection->state().selectedFrameState.frame()->frameKey;
    LidarDataMeshManager::Options options;
    options.angularHideFilterState = m_scene.angularHideFilter->state();
    options.showOnlyCategoriesConfig =
        servicePartsShowOnlyCategories(m_state->configuration().data.visibleLabels);
    options.afterCreatingInitialScene = [hook = afterInitialScene] {
        if (hook)
            hook();
    };
    return serviceBoxedPart(std::make_unique<LidarDataMeshManager>(
        m_scene.distanceFromEgoRuler->state(), m_state->sequence().indicesRangeInSequence(),
        *m_scene.visiblePoints, selected, std::move(options)));
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createTop2DViewController()
{
    QPointer<SequenceViewerState> state(m_state);
    auto applyPerspective = [state] {
        if (!state)
            return;
        if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
                state->viewer3dControllerCubit))
            controller->changeCameraProjectionMode(
                annotation_editor::PerspectiveCameraProjectionMode{});
    };
    return serviceBoxedPart(
        std::make_unique<Top2DViewController>(*m_services.clock, std::move(applyPerspective)));
}

SequenceViewerOwnedPart
SequenceViewerServiceParts::createLoader(const QString &name,
                                         const SequenceViewerLoaderInputs &inputs)
{
    using namespace kestrum::common;
    if (name == QLatin1String("lidarSequenceDataLoaderCubit"))
        return createFrameLoader(inputs);
    if (name == QLatin1String("sequenceAnnotationsLoaderCubit"))
        return createAnnotationsLoader();
    if (name == QLatin1String("intensitiesLoaderCubit")) {
        IntensitiesLoaderCubit::Options options;
        options.client = m_services.storageClient;
        options.probe = m_services.http2Probe;
        return serviceBoxedPart(std::make_unique<IntensitiesLoaderCubit>(
            options, servicePartsAddresses(inputs.intensityLinks),
            servicePartsHash(inputs.intensityVersionsByPath)));
    }
    if (name == QLatin1String("imageProjectionLoaderCubit")) {
        if (!m_services.texturePool)
            return nullptr;
        if (inputs.imageLoaderInert)
            return serviceBoxedPart(ImageProjectionLoaderCubit::noOp(*m_services.texturePool));
        std::optional<ImageAddressesByFrameKey> gpu;
        if (inputs.gpuImageLinks)
            gpu = servicePartsImageAddresses(*inputs.gpuImageLinks);
        return serviceBoxedPart(std::make_unique<ImageProjectionLoaderCubit>(
            std::move(gpu), servicePartsImageAddresses(inputs.imageLinks),
            *m_services.texturePool));
    }
    if (name == QLatin1String("cuboidsLoaderCubit")) {
        CuboidsLoaderCubit::Options options;
        options.client = m_services.storageClient;
        options.probe = m_services.http2Probe;
        return serviceBoxedPart(std::make_unique<CuboidsLoaderCubit>(
            inputs.downloadCuboidsFromS3, servicePartsAddresses(inputs.cuboidLinks), options));
    }
    return nullptr;
}

SequenceViewerOwnedPart
SequenceViewerServiceParts::createFrameLoader(const SequenceViewerLoaderInputs &inputs)
{
    const auto &configuration = m_state->configuration();
    LidarSequenceDataLoaderCubit::Options options;
    options.debugRotation = configuration.config.debugRotationEnabled;
    options.frameLoadSpec = configuration.data.frameLoadSpec;
    options.layoutDefinition = configuration.data.layoutDefinition;
    options.framesToLoadFirst = inputs.chunkFrames;
    if (configuration.data.showSensors)
        options.cameraCodes = QStringList(configuration.data.showSensors->begin(),
                                          configuration.data.showSensors->end());
    options.syntheticFrameCount = configuration.config.synthFramesCount;
    options.assetVersionsByPath = servicePartsHash(inputs.pointFileVersionsByPath);
    options.client = m_services.storageClient;
    options.probe = m_services.http2Probe;
    return serviceBoxedPart(std::make_unique<LidarSequenceDataLoaderCubit>(
        m_state->sequencePointer(), *m_state->perfLogger, std::move(options)));
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createAnnotationsLoader()
{
    if (!m_services.annotationsRepository || !m_services.pipelineRepository)
        return nullptr;
    const auto &data = m_state->configuration().data;
    if (!data.datasetOrSliceId || !data.loadSequenceAnnotations || !m_services.annotationsLoaders) {
        ObjectPipeline pipeline;
        if (data.objectPipeline)
            pipeline = *data.objectPipeline;
        return serviceBoxedPart(SequenceAnnotationsLoaderCubit::noOp(
            std::move(pipeline), *m_services.annotationsRepository,
            *m_services.pipelineRepository));
    }
    SequenceAnnotationsLoaderCubitInput input{
        *data.datasetOrSliceId, m_state->sequence().fields().uid.toString(QUuid::WithoutBraces),
        data.loadSequenceAnnotations};
    // The app-level cache keeps the loader; the viewer only refers to it.
    return SequenceViewerPartBox::referring(m_services.annotationsLoaders->get(input));
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createSceneManager(const QString &name)
{
    using namespace annotation_editor;
    const auto &sequence = m_state->sequence();
    const auto allKeys = servicePartsAllFrameKeys(sequence);
    const auto staged = m_state->frameNavigation.initiallyStagedFrameKeys;
    auto *interactions = sequenceViewerPart<Editor3dContentInteractionsCubit>(
        m_state->editor3dContentInteractionsCubit);
    const auto &visibility = m_state->visibility;
    const auto range = sequence.indicesRangeInSequence();

    if (name == QLatin1String("cuboidAnnotationsMeshManager")) {
        CuboidAnnotationsMeshManager::Options options;
        options.cuboidColorMode = m_state->configuration().config.annotationsColorMode;
        options.contentInteractions = interactions;
        options.framesToStage = staged;
        QPointer<IndividualAnnotationsVisibilityCubit> individual(
            visibility.individualAnnotationsVisibilityCubit.get());
        options.onHiddenCuboidUidsChange = [individual](const QSet<QUuid> &uids) {
            if (individual)
                individual->setHiddenCuboidUids(std::vector<QUuid>(uids.begin(), uids.end()));
        };
        const bool visible =
            visibility.cuboidVisibilityCubit && visibility.cuboidVisibilityCubit->state().visible;
        const bool isolate = m_state->configuration().initialState.cuboidTrackingUid.has_value();
        return serviceBoxedPart(std::make_unique<CuboidAnnotationsMeshManager>(
            allKeys, visible, isolate, servicePartsLabelColors(sequence), CuboidColorTable{},
            CuboidColorTable{}, std::move(options)));
    }
    if (name == QLatin1String("polyline3dAnnotationsMeshManager")) {
        PolylineInteractionSubjectsSink sink;
        if (interactions) {
            QPointer<Editor3dContentInteractionsCubit> guard(interactions);
            sink.replace = [guard](const SceneObjects &objects) {
                if (guard)
                    guard->replacePolyline3dInteractionSubjects(objects);
            };
            sink.isOpen = [guard] { return guard && !guard->isClosed(); };
        }
        return serviceBoxedPart(std::make_unique<Polyline3dAnnotationsMeshManager>(
            m_state->configuration().config.annotationsColorMode, allKeys, std::move(sink), staged,
            PointCloudPolylineRenderingSettingsCubitState{}));
    }
    if (name == QLatin1String("polylineAnnotations3dObjectsManager"))
        return serviceBoxedPart(
            createSequencePolylineObjectsManager(*m_state, *m_scene.polylineRendering));
    if (name == QLatin1String("calibrationReferenceObjectsManager"))
        return serviceBoxedPart(
            std::make_unique<LidarLidarCalibrationReferenceObjectsAnnotationsManager>(
                allKeys, range, staged));
    if (name == QLatin1String("planeAnnotationsMeshManager"))
        return serviceBoxedPart(std::make_unique<PlaneAnnotationsMeshManager>(allKeys, staged));
    if (name == QLatin1String("editorHandlesMeshManager") && interactions)
        return serviceBoxedPart(
            std::make_unique<EditorHandlesMeshManager>(allKeys, *interactions, staged));
    if (name == QLatin1String("distanceFromEgoBarrierManager"))
        return serviceBoxedPart(std::make_unique<DistanceFromEgoBarrierAnnotationsManager>(
            allKeys, m_scene.distanceFromEgoRuler->state(), range, staged));
    if (name == QLatin1String("cameraImagePanelsMeshManager")) {
        CameraImagePanelVisibilityState panels;
        if (visibility.cameraImagePanelVisibilityCubit)
            panels = visibility.cameraImagePanelVisibilityCubit->state();
        Rotation correction;
        correction.yaw = std::numbers::pi / 2;
        auto manager = std::make_unique<CameraImagePanelsMeshManager>(
            allKeys, staged, correction, panels.visible, panels.distance, panels.opacity);
        if (const auto &calibration = m_state->calibration.cameraCalibrationCubit)
            manager->setCalibrationDeltas(
                sequenceViewerCameraCalibrationDeltas(calibration->state()));
        return serviceBoxedPart(std::move(manager));
    }
    return nullptr;
}

SequenceViewerOwnedPart SequenceViewerServiceParts::createCarPath()
{
    if (!m_state || !m_services.egoModelLoader || !m_state->visibility.carPathVisibilityCubit)
        return nullptr;
    const auto mode = m_state->visibility.carPathVisibilityCubit->state().mode;
    return serviceBoxedPart(std::make_unique<annotation_editor::CarPathMeshManager>(
        servicePartsAllFrameKeys(m_state->sequence()), mode,
        mode != annotation_editor::EgoVisualizationMode::hidden,
        m_state->frameNavigation.initiallyStagedFrameKeys, *m_services.egoModelLoader));
}

} // namespace halvane::sequences
