#include "halvane/datasets/sequences/view/widgets/sequence_viewer_frame_bootstrap.h"

#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvane::sequences {

SequenceViewerFrameBootstrap::LoadingFinished
SequenceViewerFrameBootstrap::onLoaderState(const LidarSequenceDataLoaderState &state)
{
    LoadingFinished result;
    const auto &statuses = state.frameLoadStatuses;
    result.loaded = statuses.count(FrameLoadStatus::success);
    result.failed = statuses.count(FrameLoadStatus::error);
    if (statuses.count(FrameLoadStatus::pending) > 0)
        return result;

    result.sendPerformanceEvent = !m_performanceEventSent;
    m_performanceEventSent = true;
    result.action = SequenceLoadingFinishedAction::nothing;
    if (result.loaded == 0 && result.failed > 0 && state.networkErrorCount > 0) {
        result.action = SequenceLoadingFinishedAction::corsNotice;
    } else if (result.failed > 0 && result.loaded > 0 && !m_failedDialogShown) {
        m_failedDialogShown = true;
        result.action = SequenceLoadingFinishedAction::failedFramesDialog;
    }
    return result;
}

bool SequenceViewerFrameBootstrap::takeCameraPlacement()
{
    if (m_cameraPlaced)
        return false;
    m_cameraPlaced = true;
    return true;
}

SequenceViewerFirstFrameCamera sequenceViewerFirstFrameCamera(bool hasInitialPosition,
                                                              bool hasInitialRotation)
{
    if (hasInitialPosition && hasInitialRotation)
        return {};
    return {!hasInitialRotation, !hasInitialPosition};
}

std::optional<int>
sequenceViewerFrameForTrackedObject(const std::map<int, std::set<QUuid>> &objectIdsByFrameIndex,
                                    const QUuid &trackingUid, std::optional<int> selectedIndex)
{
    if (selectedIndex) {
        const auto selected = objectIdsByFrameIndex.find(*selectedIndex);
        if (selected != objectIdsByFrameIndex.end() && selected->second.contains(trackingUid))
            return selectedIndex;
    }
    for (const auto &[index, objectIds] : objectIdsByFrameIndex) {
        if (objectIds.contains(trackingUid))
            return index;
    }
    return selectedIndex;
}

std::vector<int> sequenceViewerFramesToHide(const std::vector<int> &hiddenIndices,
                                            const std::set<int> &loadedIndices,
                                            std::optional<int> selectedIndex)
{
    std::vector<int> toHide;
    for (int index : hiddenIndices) {
        if (index != selectedIndex && loadedIndices.contains(index))
            toHide.push_back(index);
    }
    return toHide;
}

kestrum::api::JsonObject sequenceLoadPerformanceSummary(kestrum::api::JsonObject timingSummary,
                                                        int errorCount)
{
    kestrum::api::Json summary = timingSummary.json();
    summary["error_count"] = errorCount;
    return kestrum::api::JsonObject(std::move(summary));
}

QString FailedFramesDialogTexts::retrying(int pendingCount)
{
    return QStringLiteral("Retrying %1 frame%2...")
        .arg(pendingCount)
        .arg(pendingCount >= 2 ? QStringLiteral("s") : QString());
}

QString FailedFramesDialogTexts::failedTitle(int failedCount, int totalCount)
{
    return QStringLiteral("%1 of %2 frames failed to load").arg(failedCount).arg(totalCount);
}

QString FailedFramesDialogTexts::failedFrames(const std::vector<int> &failedIndices)
{
    QList<qint64> indices(failedIndices.begin(), failedIndices.end());
    return QStringLiteral("Failed frames: ") +
           DatasetSequenceQueryParamsUtils::encodeFrameRanges(indices);
}

QString FailedFramesDialogTexts::networkErrors(int networkErrorCount)
{
    if (networkErrorCount <= 0)
        return {};
    return QStringLiteral("%1 network error%2 (possible CORS issue)")
        .arg(networkErrorCount)
        .arg(networkErrorCount >= 2 ? QStringLiteral("s") : QString());
}

QString FailedFramesDialogTexts::corsNoticeTitle()
{
    return QStringLiteral("S3 CORS Configuration Error");
}

QString FailedFramesDialogTexts::corsNotice(int failedCount, const QString &webOrigin)
{
    return QStringLiteral("All %1 frames failed to load due to a Cross-Origin (CORS) policy "
                          "error. The S3 bucket hosting this dataset must include %2 in its "
                          "CORS allowed origins.")
        .arg(failedCount)
        .arg(webOrigin);
}

} // namespace halvane::sequences
