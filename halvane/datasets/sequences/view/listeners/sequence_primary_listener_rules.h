#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kestrum::common {
class LidarSequence;
struct LabelsLoaderState;
} // namespace kestrum::common

namespace halvane {
class S;
}

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

// An error notification of the page.
struct SequenceViewerErrorText
{
    QString title;
    QString message;
    // The notification removes itself after a while.
    bool withDelay = false;

    bool operator==(const SequenceViewerErrorText &) const = default;
};

// Tells which frames newly failed to load their labels: a frame that fails again after a
// successful retry counts anew; frames that stay failed are told once.
class SequenceLabelLoadFailures final
{
public:
    // The notification for the frames that failed since the last call, none when none did.
    [[nodiscard]] std::optional<SequenceViewerErrorText>
    onLabelsState(const kestrum::common::LabelsLoaderState &state, const S &texts);

private:
    std::set<kestrum::common::LidarFrameKey> m_failed;
};

// The tab of the editor side panel's labels view.
enum class SequenceSidePanelTab { segmentation, cuboid, polyline };

// Polylines editor → polyline; cuboid modes → cuboid; any other mode → the dataset's default:
// a slug with "sf-bev" → cuboid, else with "lane-bev" → polyline, else segmentation.
[[nodiscard]] SequenceSidePanelTab
sequenceSidePanelTabForPageMode(DatasetSequenceDetailPageMode mode, const QString &datasetSlug);

// The camera images in view of the loaded frame with the key; an unknown key is reported and
// gives none.
[[nodiscard]] std::vector<kestrum::common::LidarCameraImage>
camerasForSequenceFrame(const kestrum::common::LidarFrameKey &key,
                        const LidarSequenceDataLoaderState &loaderState,
                        const std::function<void(const QString &)> &report = {});
[[nodiscard]] std::vector<kestrum::common::LidarCameraImage>
camerasForSequenceFrame(const kestrum::common::LidarFrameKey &key,
                        const kestrum::common::LidarSequence &loaded,
                        const std::function<void(const QString &)> &report = {});

} // namespace halvane::sequences
