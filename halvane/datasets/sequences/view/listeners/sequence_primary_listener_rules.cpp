#include "halvane/datasets/sequences/view/listeners/sequence_primary_listener_rules.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/segmentation/labels_loader_state.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QStringList>

namespace halvane::sequences {

std::optional<SequenceViewerErrorText>
SequenceLabelLoadFailures::onLabelsState(const kestrum::common::LabelsLoaderState &state,
                                         const S &texts)
{
    std::set<kestrum::common::LidarFrameKey> current;
    std::vector<int> newlyFailed;
    for (const auto &[key, error] : state.errorsByFrameKey) {
        current.insert(key);
        if (!m_failed.contains(key))
            newlyFailed.push_back(key.index);
    }
    m_failed = std::move(current);
    if (newlyFailed.empty())
        return std::nullopt;
    std::sort(newlyFailed.begin(), newlyFailed.end());
    QStringList indices;
    for (const int index : newlyFailed)
        indices << QString::number(index);
    return SequenceViewerErrorText{
        texts.feedback_sequenceViewer_labelsLoadFailed_title(),
        texts.feedback_sequenceViewer_labelsLoadFailed_message(qint64(newlyFailed.size()),
                                                               indices.join(QStringLiteral(", ")))};
}

SequenceSidePanelTab sequenceSidePanelTabForPageMode(DatasetSequenceDetailPageMode mode,
                                                     const QString &datasetSlug)
{
    switch (mode) {
    case DatasetSequenceDetailPageMode::polylinesEditor:
        return SequenceSidePanelTab::polyline;
    case DatasetSequenceDetailPageMode::editorCuboid:
    case DatasetSequenceDetailPageMode::viewerCuboid:
        return SequenceSidePanelTab::cuboid;
    default:
        break;
    }
    if (datasetSlug.contains(QLatin1String("sf-bev")))
        return SequenceSidePanelTab::cuboid;
    if (datasetSlug.contains(QLatin1String("lane-bev")))
        return SequenceSidePanelTab::polyline;
    return SequenceSidePanelTab::segmentation;
}

std::vector<kestrum::common::LidarCameraImage>
camerasForSequenceFrame(const kestrum::common::LidarFrameKey &key,
                        const LidarSequenceDataLoaderState &loaderState,
                        const std::function<void(const QString &)> &report)
{
    return camerasForSequenceFrame(key, loaderState.lidarSequenceData, report);
}

std::vector<kestrum::common::LidarCameraImage>
camerasForSequenceFrame(const kestrum::common::LidarFrameKey &key,
                        const kestrum::common::LidarSequence &loaded,
                        const std::function<void(const QString &)> &report)
{
    const auto &frames = loaded.frames();
    for (const auto &frame : frames) {
        if (frame.frameKey == key)
            return frame.data.cameraImages;
    }
    const QString text =
        QStringLiteral("getCamerasForFrame: frame not found for key %1 (loaded: %2 frames)")
            .arg(key.key)
            .arg(frames.size());
    if (report)
        report(text);
    else
        kestrum::telemetry::debugPrintException(text);
    return {};
}

} // namespace halvane::sequences
