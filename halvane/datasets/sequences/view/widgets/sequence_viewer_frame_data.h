#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_bootstrap.h"
#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/segmentation/cuboids_loader_cubit.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>

namespace kestrum::common {
class LabelsLoaderCubit;
}

namespace halvane::sequences {

class ChunkPointsVisualizationCubit;
class DatasetSequenceRepository;
class Sequence3dSpaceFrames;
class RelatedImageSpaceDatasetAnnotationsCubit;
class SequenceViewerFailedFramesDialog;
class SequenceViewerSceneHolders;
class SequenceViewerState;
class TimeTrackingCubit;
struct LidarSequenceDataLoaderState;

// What the frame data handling reaches beyond the viewer state; every member is optional.
struct SequenceViewerFrameDataServices
{
    // Sends a usage event; the analytics provided above the host widget when absent.
    std::function<void(const QString &name, const kestrum::api::JsonObject &properties)> trackEvent;
    // Reads the saved ground-surface file.
    DatasetSequenceRepository *sequenceRepository = nullptr;
    kestrum::common::LabelsLoaderCubit *labelsLoader = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    RelatedImageSpaceDatasetAnnotationsCubit *relatedAnnotations = nullptr;
    std::function<DatasetSequenceDetailPageMode()> pageMode;
    // The app's web origin the storage must allow, quoted by the storage-origin notice.
    QString webOrigin;
    // The cuboids of the loaded frames' export snippets; none when absent.
    std::function<kestrum::common::CuboidsByFrameKey(const kestrum::common::LidarSequence &)>
        parseExportSnippetCuboids;
    // Whether the user is staff or of the customer's team: the newer ego vehicle model.
    bool newerEgoModelUser = false;
};

// What the viewer does with the frames its loader delivers: hands each batch of new frames to
// the scene and the frame selection, selects the first frame and places the camera on it,
// hides the frames opened hidden, and once no frame is pending finishes the loading: tracked
// object frame, health check, usage event, storage-origin notice or failed-frames dialog, saved
// ground surface. Feed it every loader state; states after the viewer's release are dropped.
class SequenceViewerFrameData final : public QObject
{
    Q_OBJECT

public:
    SequenceViewerFrameData(SequenceViewerState &state, SequenceViewerSceneHolders *scene,
                            QWidget &host, SequenceViewerFrameDataServices services);
    ~SequenceViewerFrameData() override;

    // Follows the state's frame loader from now on, starting with its present state; nothing
    // when the loader does not exist.
    void follow();
    void onLoaderState(const LidarSequenceDataLoaderState &state);
    // From the first build of the 3D space with 3D data on, the frames shown so far and every
    // later batch also reach the navigation approximation and the chunk points (once per
    // viewer; later calls do nothing).
    void follow3dSpace(ChunkPointsVisualizationCubit *chunkPoints, bool showApproximation);
    // Null before the 3D space was built with 3D data.
    [[nodiscard]] Sequence3dSpaceFrames *spaceFrames() const { return m_spaceFrames; }

    // The failed-frames dialog while it is open.
    [[nodiscard]] SequenceViewerFailedFramesDialog *failedFramesDialog() const;
    [[nodiscard]] bool firstFrameSelected() const { return m_bootstrap.firstFrameSelected; }
    // The sequence whose saved ground was last requested.
    [[nodiscard]] const std::optional<QUuid> &groundRequestedFor() const { return m_groundFor; }

Q_SIGNALS:
    // The page should redraw (a dialog ended, the first frame was selected).
    void redrawRequested();

private:
    void handleLoaderState(const LidarSequenceDataLoaderState &state);
    void onNewFrames(const LidarSequenceDataLoaderState &state,
                     const std::set<kestrum::common::LidarFrameKey> &newKeys);
    void onAllFramesLoaded(const LidarSequenceDataLoaderState &state);
    void onLoadingFinished(const LidarSequenceDataLoaderState &state);
    void selectFrame(const kestrum::common::LidarFrame &frame);
    void hideFrames(const std::vector<int> &indices, const kestrum::common::LidarSequence &loaded);
    void placeCamera(const kestrum::common::LidarFrame &frame);
    void validateLoadingHealth(const LidarSequenceDataLoaderState &state);
    void sendPerformanceEvent(int failed, int loaded);
    void showFailedFramesDialog();
    void loadSavedGroundSurface();
    QCoro::Task<void> fetchSavedGroundSurface(QString url, QUuid uid,
                                              std::vector<kestrum::common::LidarSensor> sensors);
    [[nodiscard]] std::optional<kestrum::common::LidarFrameKey> selectedKey() const;
    [[nodiscard]] bool released() const;

    QPointer<SequenceViewerState> m_state;
    SequenceViewerSceneHolders *m_scene = nullptr;
    QPointer<QWidget> m_host;
    SequenceViewerFrameDataServices m_services;
    SequenceViewerFrameBootstrap m_bootstrap;
    std::set<kestrum::common::LidarFrameKey> m_heldKeys;
    bool m_hadPending = false;
    int m_lastLoggedLoaded = 0;
    std::optional<QUuid> m_groundFor;
    QPointer<SequenceViewerFailedFramesDialog> m_dialog;
    Sequence3dSpaceFrames *m_spaceFrames = nullptr;
};

} // namespace halvane::sequences
