#pragma once

#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace halvane::sequences {

class Frame;
class SequenceDetail;
struct SequenceViewerConfiguration;

// What the viewer hands its frame-file loaders, computed from the frames they cover.
struct SequenceViewerLoaderInputs
{
    std::map<kestrum::common::LidarFrameKey, QString> intensityLinks;
    std::map<QString, QString> intensityVersionsByPath;
    std::map<kestrum::common::LidarFrameKey, QStringList> imageLinks;
    // Only with GPU textures on, and only frames that have GPU images.
    std::optional<std::map<kestrum::common::LidarFrameKey, QStringList>> gpuImageLinks;
    bool imageLoaderInert = false;
    bool downloadCuboidsFromS3 = false;
    std::map<kestrum::common::LidarFrameKey, QString> cuboidLinks;
    // The frames the frame loader loads first; empty means all of them.
    std::vector<kestrum::common::LidarFrameKey> chunkFrames;
    std::map<QString, QString> pointFileVersionsByPath;
};

// Whether the two boxes overlap; touching faces count.
[[nodiscard]] bool sequenceViewerBoxesIntersect(const kestrum::common::Box3 &a,
                                                const kestrum::common::Box3 &b);

// The frames whose crop box intersects the chunk box; no chunk box or no such frame gives all
// frames in view.
[[nodiscard]] std::vector<const Frame *>
sequenceViewerEligibleFrames(const SequenceDetail &sequence,
                             const std::optional<kestrum::common::Box3> &chunkBox);

// The loaders' inputs over the eligible frames (only the first one with synthetic frames).
// Without a signed-in user the image loader is the inert one.
[[nodiscard]] SequenceViewerLoaderInputs
sequenceViewerLoaderInputs(const SequenceDetail &sequence,
                           const SequenceViewerConfiguration &configuration, bool userSignedIn);

} // namespace halvane::sequences
