#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_release_trace.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state_managers.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class NavigationGuards;
}

namespace halvane::sequences {

class CuboidCameraFocusEnabledCubit;
class GroundReconstructionCubit;
class SequenceDetail;
class SequenceViewerPerformanceLogger;
class SequenceViewerState;
struct SequenceViewerLoaderInputs;

// Builds the viewer's holders whose types belong to other parts of the app (scene objects,
// editors, metrics, quality issues). The viewer owns what it returns.
class SequenceViewerPartsFactory
{
public:
    virtual ~SequenceViewerPartsFactory() = default;
    // Told first thing by the viewer state it serves, before any part is asked for; the state
    // outlives no factory.
    virtual void attach(SequenceViewerState &state) { (void)state; }
    // One holder by its field name ("editor3dContentInteractionsCubit", "carPathMeshManager",
    // ...); null when that part is not available.
    [[nodiscard]] virtual SequenceViewerOwnedPart create(const QString &name) = 0;
    [[nodiscard]] virtual SequenceViewerOwnedPart
    createPlayback(kestrum::common::FrameSelectionAndVisibilityControllerCubit &frameSelection) = 0;
    // The inert submitter without a dataset.
    [[nodiscard]] virtual std::unique_ptr<CuboidModificationsSubmitter>
    createCuboidSubmitter(const std::optional<kestrum::common::DatasetId> &datasetId) = 0;
    // One 3D component or loader of the first build; loaders read their inputs.
    [[nodiscard]] virtual SequenceViewerOwnedPart
    createComponent(const QString &name, const SequenceViewerLoaderInputs &inputs)
    {
        (void)inputs;
        return create(name);
    }
};

// Who is signed in, as far as the viewer cares; absent fields mean nobody.
struct SequenceViewerUser
{
    bool signedIn = false;
    bool coworker = false;
    bool staff = false;
};

// What the viewer reads from the app when it starts.
struct SequenceViewerEnvironment
{
    SequenceViewerUser user;
    DatasetSequenceDetailPageMode pageMode = DatasetSequenceDetailPageMode::viewer;
    // The saved ego visualization mode text of the 3D viewer settings, if any.
    std::optional<QString> savedEgoVisualizationMode;
    // Whether an owner name belongs to the customer whose car model the viewer can draw.
    std::function<bool(const QString &)> ownerHasCarModel;
    DatasetCameraCalibrationRepository *cameraCalibrationRepository = nullptr;
    SequenceViewerPartsFactory *parts = nullptr;
    SequenceViewerReleaseTrace releaseTrace;
};

// One ask of the viewer to its parts factory, by the part's field name, and whether the
// factory made the part.
struct SequenceViewerPartAsk
{
    QString name;
    bool made = false;

    bool operator==(const SequenceViewerPartAsk &) const = default;
};

// The side panel's labels tab.
enum class SequenceViewerLabelsTab { segmentation, cuboid, polyline };

// Everything one sequence viewer creates and owns, from its start-up to its release. Holders
// created on the first build are set by the component creation; release() skips those that
// were never made. Bound to the configuration it was started with.
class SequenceViewerState final : public QObject
{
    Q_OBJECT

public:
    SequenceViewerState(std::shared_ptr<const SequenceDetail> sequence,
                        SequenceViewerConfiguration configuration,
                        SequenceViewerEnvironment environment, QObject *parent = nullptr);
    // Releases what is still held.
    ~SequenceViewerState() override;

    // Releases every holder in the viewer's fixed order; a second call does nothing.
    void release();

    [[nodiscard]] static SequenceViewerLabelsTab
    sidePanelTabFromPageMode(DatasetSequenceDetailPageMode mode, const QString &datasetSlug);

    [[nodiscard]] const SequenceViewerConfiguration &configuration() const
    {
        return m_configuration;
    }
    [[nodiscard]] const SequenceDetail &sequence() const { return *m_sequence; }
    [[nodiscard]] const std::shared_ptr<const SequenceDetail> &sequencePointer() const
    {
        return m_sequence;
    }
    [[nodiscard]] bool released() const { return m_released; }
    [[nodiscard]] bool pointCloudOverlayOn() const { return m_pointCloudOverlayOn; }
    [[nodiscard]] bool carModelAvailable() const { return m_carModelAvailable; }
    [[nodiscard]] const SequenceViewerEnvironment &environment() const { return m_environment; }

    // Every part asked of the parts factory so far, in asking order. A part the factory did not
    // make is also written to the debug log ("[SequenceViewer] No part ..."): the viewer goes
    // on without it, but a test of the app's composition sees it.
    [[nodiscard]] const std::vector<SequenceViewerPartAsk> &partAsks() const { return m_partAsks; }
    void notePartAsk(const QString &name, bool made);

    FrameNavigationStateManager frameNavigation;
    MeshManagersStateManager meshManagers;
    DataLoadersStateManager dataLoaders;
    VisibilityControlsStateManager visibility;
    QcIssuesStateManager qcIssues;
    SegmentationEditorStateManager segmentation;
    CalibrationStateManager calibration;
    EditorLayoutStateManager layout;
    CuboidEditorStateManager cuboidEditor;

    std::unique_ptr<SequenceViewerPerformanceLogger> perfLogger;
    std::unique_ptr<kestrum::common::NavigationGuards> navigationGuards;
    SequenceViewerOwnedPart editor3dContentInteractionsCubit;
    SequenceViewerOwnedPart currentFiguresListener;
    SequenceViewerOwnedPart imageWithOverlayCubit;
    SequenceViewerOwnedPart activeEditorCubitChangesNotifier;
    SequenceViewerOwnedPart sequenceMetricsCubit;
    std::unique_ptr<GroundReconstructionCubit> groundReconstructionCubit;
    SequenceViewerOwnedPart cursorRayChangeNotifier;
    std::unique_ptr<CuboidCameraFocusEnabledCubit> cuboidCameraFocusEnabledCubit;
    SequenceViewerOwnedPart asynchronousPointsProcessor;

    // Created on the first build.
    SequenceViewerOwnedPart cuboidCameraFocusController;
    SequenceViewerOwnedPart playbackController;
    SequenceViewerOwnedPart navigationRaycasting;
    SequenceViewerOwnedPart viewer3dControllerCubit;
    SequenceViewerOwnedPart top2DViewController;
    SequenceViewerOwnedPart segmentationEditorSubscription;
    // The frame navigator and the camera's frame follower; made with the frames player.
    SequenceViewerOwnedPart cameraFrameFollower;
    SequenceViewerOwnedPart frameNavigator;
    // The universal editor's holder while it exists; owned by its editor view.
    QObject *universalEditorCubit = nullptr;
    // The scene managers that follow the visible frames, in the order they react.
    std::vector<QObject *> stagedFramesReactors;

    bool initialComponentsInitializationDone = false;
    std::optional<int> selectedFrameIndex;
    SequenceViewerLabelsTab sidePanelLabelsViewCurrentTab = SequenceViewerLabelsTab::segmentation;
    CameraViewports imageSpaceViewports;

private:
    void start();
    [[nodiscard]] SequenceViewerOwnedPart createPart(const QString &name);

    std::shared_ptr<const SequenceDetail> m_sequence;
    SequenceViewerConfiguration m_configuration;
    SequenceViewerEnvironment m_environment;
    bool m_pointCloudOverlayOn = true;
    bool m_carModelAvailable = false;
    bool m_released = false;
    std::vector<SequenceViewerPartAsk> m_partAsks;
};

} // namespace halvane::sequences
