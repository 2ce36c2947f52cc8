#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QString>
#include <QUuid>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

// What the viewer does once a frame-loader state says loading has ended.
enum class SequenceLoadingFinishedAction {
    stillLoading,
    // Every frame failed on the network: the storage refused the origin.
    corsNotice,
    failedFramesDialog,
    nothing,
};

// The frame bootstrap's one-shot bookkeeping of one viewer: the first frame is selected and
// the camera placed at most once, the usage event is sent once, the dialog opens once.
class SequenceViewerFrameBootstrap final
{
public:
    struct LoadingFinished
    {
        SequenceLoadingFinishedAction action = SequenceLoadingFinishedAction::stillLoading;
        // Set exactly once per viewer, on the first state without pending frames.
        bool sendPerformanceEvent = false;
        int loaded = 0;
        int failed = 0;
    };

    [[nodiscard]] LoadingFinished onLoaderState(const LidarSequenceDataLoaderState &state);

    // Whether the camera still needs placing on the first loaded frame; true at most once.
    [[nodiscard]] bool takeCameraPlacement();

    bool firstFrameSelected = false;

private:
    bool m_cameraPlaced = false;
    bool m_performanceEventSent = false;
    bool m_failedDialogShown = false;
};

// Which parts of the camera come from the first loaded frame: what the page did not give.
struct SequenceViewerFirstFrameCamera
{
    bool rotationFromFrame = false;
    bool positionFromFrame = false;
};
[[nodiscard]] SequenceViewerFirstFrameCamera
sequenceViewerFirstFrameCamera(bool hasInitialPosition, bool hasInitialRotation);

// The frame to select for a tracked object once all frames are in: the selected frame when it
// holds the object, else the first frame (in order) that does, else the selected one.
[[nodiscard]] std::optional<int>
sequenceViewerFrameForTrackedObject(const std::map<int, std::set<QUuid>> &objectIdsByFrameIndex,
                                    const QUuid &trackingUid, std::optional<int> selectedIndex);

// The hidden frame indices to hide now: those loaded, except the selected one.
[[nodiscard]] std::vector<int> sequenceViewerFramesToHide(const std::vector<int> &hiddenIndices,
                                                          const std::set<int> &loadedIndices,
                                                          std::optional<int> selectedIndex);

// The properties of the sequence load usage event: the timing summary and "error_count".
[[nodiscard]] kestrum::api::JsonObject
sequenceLoadPerformanceSummary(kestrum::api::JsonObject timingSummary, int errorCount);

// The failed-frames dialog and storage-origin notice texts.
struct FailedFramesDialogTexts
{
    [[nodiscard]] static QString retrying(int pendingCount);
    [[nodiscard]] static QString failedTitle(int failedCount, int totalCount);
    [[nodiscard]] static QString failedFrames(const std::vector<int> &failedIndices);
    // Empty without network errors.
    [[nodiscard]] static QString networkErrors(int networkErrorCount);
    [[nodiscard]] static QString corsNoticeTitle();
    [[nodiscard]] static QString corsNotice(int failedCount, const QString &webOrigin);
};

} // namespace halvane::sequences
