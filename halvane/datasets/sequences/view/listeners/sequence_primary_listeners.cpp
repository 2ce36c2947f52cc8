#include "halvane/datasets/sequences/view/listeners/sequence_primary_listeners.h"

#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_calibration_permission_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_listener.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_scene_hooks.h"
#include "halvane/datasets/sequences/view/widgets/sequence_known_label_maps.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h>
#include <annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h>
#include <annotation_editor/editor_3d/visibility/visible_points_controller.h>
#include <annotation_editor/editor_3d/visualization/label_visualization_mode.h>
#include <annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/car_path_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/distance_from_ego_barriers.h>
#include <annotation_editor/lidar/utils/editor_handles_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <kestrum_api/models/frame_group.h>
#include <kestrum_api/models/frame_list.h>
#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/segmentation/intensities_loader_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QColor>
#include <QHash>
#include <QCoroTask>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace halvane::sequences {

namespace {

using annotation_editor::Viewer3dControllerCubitState;
using kestrum::common::FrameSelectionAndVisibilityControllerState;

const QString kPrimaryLabelsLoadedStep = QStringLiteral("labelsLoaded");
const QString kPrimaryIntensitiesLoadedStep = QStringLiteral("intensitiesLoaded");
const QString kPrimaryImageProjectionLoadedStep = QStringLiteral("imageProjectionLoaded");
const QString kPrimaryCuboidsLoadedStep = QStringLiteral("cuboidsLoaded");

QString primaryFramesDetail(std::size_t count)
{
    return QStringLiteral("%1 frames").arg(count);
}

// A manager the row cannot go without: its absence is a fault of the viewer's set-up.
template <typename Manager> Manager &primaryRequired(Manager *manager, const char *name)
{
    if (!manager)
        throw std::logic_error(std::string("sequence viewer: the ") + name + " is required");
    return *manager;
}

// Runs `action` with the manager once it has joined a scene: at once when it has, else when
// its scene is initialized (taking the manager anew then, as it may be gone). Nothing without
// the manager.
template <typename Manager, typename Select, typename Action>
void primaryAfterReady(QObject *context, const SequenceSceneTargetsSource &targets, Select select,
                       Action action)
{
    Manager *manager = select(targets());
    if (!manager)
        return;
    if (manager->initialized()) {
        action(*manager);
        return;
    }
    manager->sceneInitialized().then(context, [targets, select, action] {
        try {
            if (Manager *ready = select(targets()))
                action(*ready);
        } catch (...) {
            reportSequenceListenerError(std::current_exception());
        }
    });
}

std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>>
primaryIntensityBytes(const kestrum::common::IntensitiesByFrameKey &intensities)
{
    std::map<kestrum::common::LidarFrameKey, std::vector<std::uint8_t>> bytes;
    for (const auto &[key, array] : intensities) {
        if (!array || kestrum::binary::elementSize(array->type()) != 1)
            continue;
        const auto data = array->bytes();
        auto &frame = bytes[key];
        frame.reserve(data.size());
        for (const std::byte value : data)
            frame.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Loads the version's label files, then colours the points by label.
QCoro::Task<void> primaryLoadHistoryLabels(QPointer<kestrum::common::LabelsLoaderCubit> labels,
                                           kestrum::common::FrameAddressMap addresses,
                                           SequenceSceneTargetsSource targets)
{
    try {
        co_await labels->loadLabels(std::move(addresses));
        if (!labels || labels->isClosed())
            co_return;
        if (auto *controller = targets().viewer3d)
            controller->changeVisualizationModeByType(
                annotation_editor::VisualizationModeName::label);
    } catch (...) {
        reportSequenceListenerError(std::current_exception());
    }
}

} // namespace

kestrum::common::FrameAddressMap
sequenceHistoryLabelAddresses(const SequenceDetail &sequence, const kestrum::api::FrameGroup *group)
{
    kestrum::common::FrameAddressMap addresses;
    if (!group)
        return addresses;
    QHash<QString, kestrum::common::LidarFrameKey> keys;
    for (const Frame &frame : sequence.frames())
        keys.insert(frame.frameKey().key, frame.frameKey());
    for (const auto &file : group->frames) {
        const auto key = keys.constFind(file.frameKey);
        if (file.labelsFileUrl && key != keys.constEnd())
            addresses.emplace_back(*key, QUrl(*file.labelsFileUrl));
    }
    return addresses;
}

SequencePrimaryListeners::SequencePrimaryListeners(const SequenceViewerConfiguration &configuration,
                                                   std::shared_ptr<const SequenceDetail> sequence,
                                                   SequenceSceneTargetsSource targets,
                                                   SequenceViewerPerformanceLogger *perfLogger)
    : m_configuration(configuration), m_sequence(std::move(sequence)),
      m_targets(std::move(targets)), m_perfLogger(perfLogger),
      m_readyContext(std::make_unique<QObject>())
{}

SequencePrimaryListeners::~SequencePrimaryListeners() = default;

void SequencePrimaryListeners::install(SequenceListenerTable &table,
                                       const SequencePrimaryListenerSources &sources,
                                       SequencePrimaryListenerActions actions, const S &texts)
{
    m_sources = sources;
    m_actions = std::move(actions);
    installLoaderRows(table, sources, texts);
    installVisibilityRows(table, sources);
    installFrameRows(table, sources);
}

void SequencePrimaryListeners::installLoaderRows(SequenceListenerTable &table,
                                                 const SequencePrimaryListenerSources &sources,
                                                 const S &texts)
{
    using namespace kestrum::common;
    if (sources.labels) {
        table.listen(
            *sources.labels, SequenceListenEveryState{}, [this](const LabelsLoaderState &state) {
                if (m_perfLogger)
                    m_perfLogger->logStart(kPrimaryLabelsLoadedStep);
                const auto targets = m_targets();
                if (m_actions.labelsShown && m_actions.labelsShown()) {
                    std::vector<std::pair<int, QColor>> colors;
                    if (const auto map = knownLabelCodeColorMap(m_sequence->knownLabels()))
                        for (const auto &[code, argb] : *map)
                            colors.emplace_back(code, QColor::fromRgba(argb));
                    const auto &wanted = m_configuration.initialState.visualizationModeParams;
                    if (targets.viewer3d) {
                        targets.viewer3d->addAvailableVisualizationMode(
                            std::make_shared<annotation_editor::LabelVisualizationMode>(colors),
                            wanted && wanted->modeName == VisualizationModeName::label);
                        // Sequences with countable categories carry instances: their points
                        // can also be coloured per instance.
                        const auto &known = m_sequence->knownLabels();
                        if (std::any_of(known.begin(), known.end(),
                                        [](const auto &label) { return label.isCountable; }))
                            targets.viewer3d->addAvailableVisualizationMode(
                                std::make_shared<annotation_editor::PanopticVisualizationMode>(
                                    colors),
                                wanted && wanted->modeName == VisualizationModeName::panoptic);
                    }
                    if (state.labels.data && targets.points)
                        targets.points->onLabelsChanged(*state.labels.data);
                }
                if (m_perfLogger)
                    m_perfLogger->logEnd(
                        kPrimaryLabelsLoadedStep,
                        primaryFramesDetail(state.labels.data ? state.labels.data->size() : 0));
            });
        table.listen(*sources.labels, whenChanged([](const LabelsLoaderState &state) {
            std::set<LidarFrameKey> keys;
            for (const auto &[key, error] : state.errorsByFrameKey)
                keys.insert(key);
            return keys;
        }),
                     [this, texts](const LabelsLoaderState &state) {
                         const auto notice = m_labelFailures.onLabelsState(state, texts);
                         if (notice && m_actions.showError)
                             m_actions.showError(*notice);
                     });
    }
    if (sources.intensities) {
        table.listen(*sources.intensities, SequenceListenEveryState{},
                     [this](const IntensitiesLoaderState &state) {
                         if (m_perfLogger)
                             m_perfLogger->logStart(kPrimaryIntensitiesLoadedStep);
                         const auto &value = state.intensities.data;
                         if (value) {
                             if (auto *points = m_targets().points)
                                 points->onIntensitiesChanged(primaryIntensityBytes(*value));
                         }
                         if (m_perfLogger)
                             m_perfLogger->logEnd(kPrimaryIntensitiesLoadedStep,
                                                  primaryFramesDetail(value ? value->size() : 0));
                     });
    }
    if (sources.imageProjection) {
        table.listen(
            *sources.imageProjection,
            [](const ImageProjectionLoaderState &, const ImageProjectionLoaderState &next) {
                return next.texturesByFrameKey.hasData() && !next.texturesByFrameKey.inProgress;
            },
            [this](const ImageProjectionLoaderState &state) {
                if (m_perfLogger)
                    m_perfLogger->logStart(kPrimaryImageProjectionLoadedStep);
                makeImageProjectionModeOnce(*state.texturesByFrameKey.data);
                if (auto *points = m_targets().points)
                    points->onColorsChanged();
                if (m_sources.cameraCalibration)
                    m_sources.cameraCalibration->setIsColorProjectionReady();
                forwardTexturesToImagePanels(*state.texturesByFrameKey.data);
                if (m_perfLogger)
                    m_perfLogger->logEnd(
                        kPrimaryImageProjectionLoadedStep,
                        primaryFramesDetail(state.texturesByFrameKey.data->size()));
            });
    }
    if (sources.cuboidsLoader) {
        table.listen(*sources.cuboidsLoader, SequenceListenEveryState{},
                     [this](const CuboidsLoaderState &state) {
                         if (m_perfLogger)
                             m_perfLogger->logStart(kPrimaryCuboidsLoadedStep);
                         if (const auto &value = state.cuboidsByFrameKey.data) {
                             if (const auto &onLoaded = m_configuration.callbacks.onCuboidsLoaded)
                                 onLoaded(*value);
                             const bool editorShowsThem =
                                 m_actions.cuboidEditorActive && m_actions.cuboidEditorActive();
                             if (!m_configuration.config.hideLoadedCuboids && !editorShowsThem)
                                 loadFileCuboids(*value);
                             if (m_configuration.initialState.cuboidVisibility) {
                                 if (auto *cuboids = m_targets().cuboids)
                                     cuboids->showStagedObjects();
                             }
                         }
                         if (m_perfLogger)
                             m_perfLogger->logEnd(kPrimaryCuboidsLoadedStep);
                     });
    }
}

void SequencePrimaryListeners::installVisibilityRows(SequenceListenerTable &table,
                                                     const SequencePrimaryListenerSources &sources)
{
    using namespace annotation_editor;
    QObject *ready = m_readyContext.get();
    if (sources.cuboidVisibility) {
        table.listen(*sources.cuboidVisibility, SequenceListenEveryState{},
                     [this, ready](const CuboidVisiblityState &state) {
                         const auto apply = [visible = state.visible](auto &manager) {
                             if (visible)
                                 manager.showStagedObjects();
                             else
                                 manager.hideStagedObjects();
                         };
                         primaryAfterReady<CuboidAnnotationsMeshManager>(
                             ready, m_targets,
                             [](const SequenceSceneTargets &t) { return t.cuboids; }, apply);
                         primaryAfterReady<EditorHandlesMeshManager>(
                             ready, m_targets,
                             [](const SequenceSceneTargets &t) { return t.handles; }, apply);
                     });
    }
    if (sources.ground) {
        const auto groundOf = [](const SequenceSceneTargets &t) { return t.ground; };
        table.listen(*sources.ground,
                     whenChanged([](const GroundReconstructionState &s) { return s.surface; }),
                     [this, ready, groundOf](const GroundReconstructionState &state) {
                         primaryAfterReady<GroundMeshManager>(
                             ready, m_targets, groundOf,
                             [surface = state.surface](GroundMeshManager &ground) {
                                 ground.setSurface(surface);
                             });
                     });
        table.listen(*sources.ground,
                     whenChanged([](const GroundReconstructionState &s) { return s.visible; }),
                     [this, ready, groundOf](const GroundReconstructionState &state) {
                         primaryAfterReady<GroundMeshManager>(
                             ready, m_targets, groundOf,
                             [visible = state.visible](GroundMeshManager &ground) {
                                 ground.setVisible(visible);
                             });
                     });
        table.listen(*sources.ground, whenChanged([](const GroundReconstructionState &s) {
            return s.visualizationMode;
        }),
                     [this, ready, groundOf](const GroundReconstructionState &state) {
                         primaryAfterReady<GroundMeshManager>(
                             ready, m_targets, groundOf,
                             [mode = state.visualizationMode](GroundMeshManager &ground) {
                                 ground.setMode(mode);
                             });
                     });
    }
    if (sources.carPath) {
        table.listen(*sources.carPath,
                     whenChanged([](const CarPathVisiblityState &s) { return s.effectiveMode(); }),
                     [this](const CarPathVisiblityState &state) {
                         // Absent only where the app has no ego model to draw.
                         if (auto *carPath = m_targets().carPath)
                             carPath->setMode(state.effectiveMode());
                     });
        table.listen(*sources.carPath,
                     whenChanged([](const CarPathVisiblityState &s) { return s.mode; }),
                     [this](const CarPathVisiblityState &state) {
                         if (m_actions.saveEgoMode)
                             m_actions.saveEgoMode(state.mode);
                     });
    }
    if (sources.imagePanels) {
        table.listen(
            *sources.imagePanels, SequenceListenEveryState{},
            [this, ready](const CameraImagePanelVisibilityState &state) {
                primaryAfterReady<CameraImagePanelsMeshManager>(
                    ready, m_targets, [](const SequenceSceneTargets &t) { return t.panels; },
                    [state](CameraImagePanelsMeshManager &panels) {
                        panels.setDistance(state.distance);
                        panels.setOpacity(state.opacity);
                        panels.setEnabledCameraIndices();
                        panels.setEnabled(state.visible);
                    });
                // Textures that finished before the frames had loaded found no
                // cameras to go with: shown panels take them again now.
                const auto *images = m_sources.imageProjection;
                if (state.visible && images && images->state().texturesByFrameKey.hasData())
                    forwardTexturesToImagePanels(*images->state().texturesByFrameKey.data);
            });
    }
    if (sources.cameraCalibration) {
        table.listen(*sources.cameraCalibration, whenChanged([](const CameraCalibrationState &s) {
            return s.currentCalibrationDataForCameras;
        }),
                     [this](const CameraCalibrationState &state) {
                         if (auto *panels = m_targets().panels)
                             panels->setCalibrationDeltas(
                                 sequenceViewerCameraCalibrationDeltas(state));
                     });
    }
    if (sources.history && sources.labelsLoader) {
        table.listen(*sources.history, whenChanged([](const AnnotationHistoryState &s) {
            return std::make_pair(s.selectedVersion, s.versionViewMode);
        }),
                     [this, labels = QPointer<kestrum::common::LabelsLoaderCubit>(
                                sources.labelsLoader)](const AnnotationHistoryState &state) {
                         if (!labels || !state.selectedVersion)
                             return;
                         const auto &version = *state.selectedVersion;
                         const auto &group = state.versionViewMode == VersionViewMode::merged
                                                 ? version.merged
                                                 : version.diff;
                         auto addresses = sequenceHistoryLabelAddresses(*m_sequence, group.get());
                         labels->cacheKeysByPath.clear();
                         primaryLoadHistoryLabels(labels, std::move(addresses), m_targets);
                     });
    }
    if (sources.pageMode) {
        table.listen(*sources.pageMode, whenChanged([](const SequenceDetailsPageModeCubitState &s) {
            return s.currentMode;
        }),
                     [this](const SequenceDetailsPageModeCubitState &state) {
                         onPageModeChanged(state.currentMode);
                     });
    }
    if (sources.annotations && sources.existingAnnotations) {
        // Its first use applies the present state; later it compares with the state before.
        auto *listener = sources.existingAnnotations;
        listener->initialize(sources.annotations->state());
        auto previous =
            std::make_shared<SequenceAnnotationsLoaderCubitState>(sources.annotations->state());
        table.listen(*sources.annotations, SequenceListenEveryState{},
                     [listener, previous](const SequenceAnnotationsLoaderCubitState &state) {
                         const auto before = std::exchange(*previous, state);
                         listener->onState(before, state);
                     });
    }
    if (sources.lidarCalibrationPermission) {
        table.listen(
            *sources.lidarCalibrationPermission, SequenceListenEveryState{},
            [this](const UpdateSequenceLidarCalibrationPermissionsState &state) {
                if (state.error && m_actions.showError)
                    m_actions.showError(SequenceViewerErrorText{
                        QStringLiteral("Error"), ErrorSanitizer::forPermission(state.error), true});
            });
    }
    if (sources.relatedAnnotations) {
        table.listen(*sources.relatedAnnotations, SequenceListenEveryState{},
                     [this](const RelatedImageSpaceDatasetAnnotationsCubitState &state) {
                         if (state.items.hasData() && m_actions.relatedAnnotationsLoaded)
                             m_actions.relatedAnnotationsLoaded(state);
                     });
    }
}

void SequencePrimaryListeners::installFrameRows(SequenceListenerTable &table,
                                                const SequencePrimaryListenerSources &sources)
{
    using namespace annotation_editor;
    if (sources.distanceRuler) {
        table.listen(*sources.distanceRuler, SequenceListenEveryState{},
                     [this](const DistanceFromEgoRulerCubitState &state) {
                         const auto targets = m_targets();
                         primaryRequired(targets.barriers, "distance barrier manager")
                             .onDistanceFromEgoRulerCubitStateChanged(state);
                         primaryRequired(targets.points, "point cloud manager")
                             .setDistanceFromEgoRulerCubitState(state);
                     });
    }
    if (sources.angularFilter) {
        table.listen(*sources.angularFilter, SequenceListenEveryState{},
                     [this](const AngularHideFilterState &state) {
                         if (auto *points = m_targets().points)
                             points->setAngularHideFilterState(state);
                     });
    }
    if (sources.frameSelection) {
        table.listen(*sources.frameSelection,
                     whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                         return s.selectedFrameState;
                     }),
                     [this](const FrameSelectionAndVisibilityControllerState &state) {
                         const auto &frame = state.selectedFrameState.frame();
                         const auto targets = m_targets();
                         if (targets.calibrationModifier)
                             targets.calibrationModifier->setSelectedFrame(frame);
                         if (!frame)
                             return;
                         primaryRequired(targets.points, "point cloud manager")
                             .changeSelectedFrame(frame->frameKey);
                         followCameraUnderCalibration(*frame);
                         if (targets.cuboids)
                             targets.cuboids->setActiveFrameForPathColor(frame->frameKey);
                     });
    }
    if (sources.cuboidIsolation) {
        table.listen(*sources.cuboidIsolation, SequenceListenEveryState{},
                     [this](const SelectedCuboidIsolationSettingsCubitState &state) {
                         if (auto *cuboids = m_targets().cuboids)
                             cuboids->setNonActiveCuboidsShown(!state.isolationEnabled);
                     });
    }
    if (sources.frameSelection) {
        table.listen(*sources.frameSelection,
                     whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                         return s.frameVisibilityState;
                     }),
                     [this](const FrameSelectionAndVisibilityControllerState &state) {
                         const auto targets = m_targets();
                         const auto &list = state.frameVisibilityState.list();
                         if (targets.visiblePoints)
                             targets.visiblePoints->onFramesVisibilityChanged(list);
                         for (auto *reactor : targets.framesReactors)
                             reactor->onFramesVisibilityChanged(list);
                     });
        table.listen(*sources.frameSelection,
                     whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                         const auto &frame = s.selectedFrameState.frame();
                         return frame
                                    ? std::optional<kestrum::common::LidarFrameKey>(frame->frameKey)
                                    : std::nullopt;
                     }),
                     [this](const FrameSelectionAndVisibilityControllerState &) {
                         if (m_actions.recomputeCuboidFocus)
                             m_actions.recomputeCuboidFocus();
                     });
    }
    if (sources.cuboidFocusEnabled) {
        table.listen(*sources.cuboidFocusEnabled,
                     whenChanged([](const CuboidCameraFocusEnabledState &s) { return s.enabled; }),
                     [this](const CuboidCameraFocusEnabledState &) {
                         if (m_actions.recomputeCuboidFocus)
                             m_actions.recomputeCuboidFocus();
                     });
    }
}

void SequencePrimaryListeners::loadFileCuboids(const kestrum::common::CuboidsByFrameKey &cuboids)
{
    auto *manager = m_targets().cuboids;
    if (!manager)
        return;
    const kestrum::common::LidarSequence *loaded =
        m_actions.loadedFrames ? m_actions.loadedFrames() : nullptr;
    manager->onLoadFrameCuboids(
        fromCuboidsLoaderForm(cuboids, *m_sequence, loaded, [](const QString &text) {
            kestrum::telemetry::debugPrintException(text);
        }));
}

void SequencePrimaryListeners::onPageModeChanged(DatasetSequenceDetailPageMode mode)
{
    using Mode = DatasetSequenceDetailPageMode;
    if (mode == Mode::viewer) {
        if (m_actions.clearIsolationBox)
            m_actions.clearIsolationBox();
        if (m_wasInCuboidMode && !m_configuration.config.hideLoadedCuboids &&
            m_sources.cuboidsLoader) {
            const auto cuboids = m_sources.cuboidsLoader->state().kestrumAndS3FileCuboids();
            if (!cuboids.empty())
                loadFileCuboids(cuboids);
        }
        m_wasInCuboidMode = false;
    }
    if (mode == Mode::calibrationEditor && m_actions.openCalibrationPanel)
        m_actions.openCalibrationPanel();
    const auto &datasetId = m_configuration.data.datasetId;
    const auto tab = sequenceSidePanelTabForPageMode(mode, datasetId ? datasetId->slug : QString());
    if (m_actions.setLabelsTab && (!m_actions.labelsTab || m_actions.labelsTab() != tab))
        m_actions.setLabelsTab(tab);
    if (m_sources.carPath) {
        const bool calibrating = m_sources.cameraCalibration &&
                                 m_sources.cameraCalibration->state().cameraUnderCalibration;
        if (calibrating)
            m_sources.carPath->suppress();
        else
            m_sources.carPath->unsuppress();
    }
    if (mode != Mode::viewer && m_actions.resetCuboidDiff)
        m_actions.resetCuboidDiff();
    if (mode == Mode::editorCuboid || mode == Mode::viewerCuboid)
        m_wasInCuboidMode = true;
}

void SequencePrimaryListeners::makeImageProjectionModeOnce(
    const kestrum::common::TexturesByFrameKey &textures)
{
    if (m_imageProjectionMode || !m_actions.sceneTextureOf)
        return;
    auto *controller = m_targets().viewer3d;
    if (!controller)
        return;
    m_imageProjectionMode = std::make_shared<annotation_editor::ImageProjectionVisualizationMode>(
        annotation_editor::imageProjectionTexturesByLayerKey(textures, m_actions.sceneTextureOf));
    const auto &wanted = m_configuration.initialState.visualizationModeParams;
    controller->addAvailableVisualizationMode(
        m_imageProjectionMode,
        wanted && wanted->modeName == kestrum::common::VisualizationModeName::imageProjection);
}

void SequencePrimaryListeners::followCameraUnderCalibration(
    const kestrum::common::LidarFrame &frame)
{
    auto *points = m_targets().points;
    if (!points || !m_sources.cameraCalibration)
        return;
    const auto mode =
        std::dynamic_pointer_cast<const annotation_editor::ImageProjectionVisualizationMode>(
            points->visualizationSettings().visualizationMode);
    if (!mode || !mode->cameraUnderCalibration())
        return;
    const auto &sensorId = mode->cameraUnderCalibration()->sensorId;
    for (const auto &image : frame.data.cameraImages) {
        if (image.sensorId == sensorId)
            m_sources.cameraCalibration->selectCameraToCalibrate(image);
    }
}

void SequencePrimaryListeners::updateCameraCalibrationData(
    std::optional<kestrum::common::LidarCameraImage> camera,
    std::optional<Eigen::Vector3d> positionDelta, std::optional<Eigen::Quaterniond> rotationDelta)
{
    if (!m_imageProjectionMode)
        return;
    m_imageProjectionMode = m_imageProjectionMode->withCameraCalibration(
        std::move(camera), std::move(positionDelta), std::move(rotationDelta));
    auto *points = m_targets().points;
    if (!points)
        return;
    auto settings = points->visualizationSettings();
    if (!std::dynamic_pointer_cast<const annotation_editor::ImageProjectionVisualizationMode>(
            settings.visualizationMode))
        return;
    settings.visualizationMode = m_imageProjectionMode;
    points->changeVisualization(settings);
}

void SequencePrimaryListeners::forwardTexturesToImagePanels(
    const kestrum::common::TexturesByFrameKey &textures)
{
    auto *panels = m_targets().panels;
    if (!panels || !m_actions.loadedFrames || !m_actions.sceneTextureOf)
        return;
    const auto *loaded = m_actions.loadedFrames();
    if (!loaded)
        return;
    annotation_editor::CameraImagePanelsMeshManager::FrameImages images;
    annotation_editor::CameraImagePanelsMeshManager::FrameTextures sceneTextures;
    for (const auto &[key, list] : textures) {
        // A frame goes when every one of its camera images has a scene texture.
        std::vector<std::shared_ptr<scene::Texture>> converted;
        for (const auto &texture : list) {
            if (auto scene = texture ? m_actions.sceneTextureOf(*texture) : nullptr)
                converted.push_back(std::move(scene));
        }
        if (converted.size() != list.size())
            continue;
        auto cameras = camerasForSequenceFrame(key, *loaded);
        if (cameras.empty())
            continue;
        images.emplace(key, std::move(cameras));
        sceneTextures.emplace(key, std::move(converted));
    }
    panels->onTexturesChanged(images, sceneTextures);
}

} // namespace halvane::sequences
