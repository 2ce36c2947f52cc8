#pragma once

#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/common/camera_look_at.h>

#include <QPointer>

#include <memory>

namespace annotation_editor {
class AngularHideFilterCubit;
class CameraFocusPointFinder;
class DistanceFromEgoRulerCubit;
class EgoModelLoader;
class FramesBasedVisiblePointsController;
class InMemoryLidarFramesRepository;
class PointCloudPolylineRenderingSettingsCubit;
class Viewer3dSettingsRepository;
} // namespace annotation_editor

namespace halvane::items {
class AnnotationOpacityCubit;
}

namespace kestrum::api {
class Swagger;
}

namespace kestrum::common {
class HttpClient;
class Http2SupportProbe;
class TexturePool;
} // namespace kestrum::common

namespace kestrum::core {
class Clock;
}

namespace halvane::sequences {

class DatasetSequenceRepository;
class SequenceAnnotationsLoaderCubitProvider;
class SequenceAnnotationsRepository;
class SequenceObjectPipelineRepository;
class SequenceViewerPlaybackTickers;

// What the real parts of one viewer are made from: app-wide services the app root keeps. The
// clock and the 3D viewer settings are required; without a texture pool the image loader is
// the inert one's absence (no image loader), without an ego model loader there is no car
// path, without the annotation repositories no annotations loader.
struct SequenceViewerServices
{
    kestrum::core::Clock *clock = nullptr;
    annotation_editor::Viewer3dSettingsRepository *viewer3dSettings = nullptr;
    kestrum::common::TexturePool *texturePool = nullptr;
    // The loaders' storage client and HTTP/2 probe; the shared ones when absent.
    std::shared_ptr<kestrum::common::HttpClient> storageClient;
    kestrum::common::Http2SupportProbe *http2Probe = nullptr;
    annotation_editor::EgoModelLoader *egoModelLoader = nullptr;
    SequenceAnnotationsRepository *annotationsRepository = nullptr;
    SequenceObjectPipelineRepository *pipelineRepository = nullptr;
    SequenceAnnotationsLoaderCubitProvider *annotationsLoaders = nullptr;
    // The app's API client: the viewer's auto-calibration runs its jobs through it; none: no
    // auto-calibration.
    kestrum::api::Swagger *api = nullptr;
    // The sequence reads and writes; with a dataset, the lidar calibration permission switch
    // saves through it.
    DatasetSequenceRepository *sequenceRepository = nullptr;
    // How opaque drawn annotations are, shared with every page that draws them; none: the
    // settings panel leaves its opacity section out.
    items::AnnotationOpacityCubit *annotationOpacity = nullptr;
};

// The holders the scene parts are made over, created with the viewer and kept by its parts
// factory: the loaded frames, the points they show, the distance ruler, the angular filter,
// the camera's focus point finder and how point-cloud polylines are drawn (which the settings
// panel changes). They outlive every scene manager of the viewer.
class SequenceViewerSceneHolders final
{
public:
    SequenceViewerSceneHolders(kestrum::core::Clock &clock,
                               annotation_editor::Viewer3dSettingsRepository &settings);
    ~SequenceViewerSceneHolders();

    std::unique_ptr<annotation_editor::InMemoryLidarFramesRepository> framesRepository;
    std::unique_ptr<annotation_editor::FramesBasedVisiblePointsController> visiblePoints;
    std::unique_ptr<annotation_editor::DistanceFromEgoRulerCubit> distanceFromEgoRuler;
    std::unique_ptr<annotation_editor::AngularHideFilterCubit> angularHideFilter;
    std::unique_ptr<annotation_editor::CameraFocusPointFinder> cameraFocusPointFinder;
    std::unique_ptr<annotation_editor::PointCloudPolylineRenderingSettingsCubit> polylineRendering;
};

// Where the 3D camera starts: the pose looking at the chunk box when the page gave neither a
// position nor a rotation and there is a chunk box; otherwise the given position or the
// origin, and the given rotation or none.
[[nodiscard]] annotation_editor::CameraPose
sequenceViewerInitialCamera(const SequenceViewerConfiguration &configuration);

// The parts factory of a viewer in the app: real scene managers, 3D controller and loaders
// over the app's services, and the observers of the viewer's editors. Parts whose holders
// live in parts of the app this build does not have yet come back empty; the viewer goes on
// without them and notes each (SequenceViewerState::partAsks). It must outlive the state it
// serves.
class SequenceViewerServiceParts final : public SequenceViewerPartsFactory
{
public:
    explicit SequenceViewerServiceParts(SequenceViewerServices services);
    ~SequenceViewerServiceParts() override;

    void attach(SequenceViewerState &state) override { m_state = &state; }
    [[nodiscard]] SequenceViewerOwnedPart create(const QString &name) override;
    [[nodiscard]] SequenceViewerOwnedPart createPlayback(
        kestrum::common::FrameSelectionAndVisibilityControllerCubit &frameSelection) override;
    [[nodiscard]] std::unique_ptr<CuboidModificationsSubmitter>
    createCuboidSubmitter(const std::optional<kestrum::common::DatasetId> &datasetId) override;
    [[nodiscard]] SequenceViewerOwnedPart
    createComponent(const QString &name, const SequenceViewerLoaderInputs &inputs) override;

    [[nodiscard]] SequenceViewerSceneHolders &scene() { return m_scene; }

    // Run once the point cloud's first objects exist (the visualization mode to restore is
    // applied there); set it before the first build.
    std::function<void()> afterInitialScene;
    [[nodiscard]] const SequenceViewerServices &services() const { return m_services; }
    // The tickers of the viewer's timeline playback; made with the playback holder.
    [[nodiscard]] SequenceViewerPlaybackTickers *playbackTickers() const
    {
        return m_playbackTickers.get();
    }

private:
    // The current-figures tracking listener and the active-editor change notifier; null for
    // other names.
    [[nodiscard]] SequenceViewerOwnedPart createEditorObserver(const QString &name);
    [[nodiscard]] SequenceViewerOwnedPart createViewer3dController();
    [[nodiscard]] SequenceViewerOwnedPart createLidarDataMeshManager();
    [[nodiscard]] SequenceViewerOwnedPart createTop2DViewController();
    [[nodiscard]] SequenceViewerOwnedPart createLoader(const QString &name,
                                                       const SequenceViewerLoaderInputs &inputs);
    [[nodiscard]] SequenceViewerOwnedPart
    createFrameLoader(const SequenceViewerLoaderInputs &inputs);
    [[nodiscard]] SequenceViewerOwnedPart createAnnotationsLoader();
    [[nodiscard]] SequenceViewerOwnedPart createSceneManager(const QString &name);
    [[nodiscard]] SequenceViewerOwnedPart createCarPath();

    SequenceViewerServices m_services;
    SequenceViewerSceneHolders m_scene;
    SequenceViewerState *m_state = nullptr;
    std::unique_ptr<SequenceViewerPlaybackTickers> m_playbackTickers;
};

} // namespace halvane::sequences
