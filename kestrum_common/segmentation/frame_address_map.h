#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QUrl>

#include <utility>
#include <vector>

namespace kestrum::common {

// Frames and the addresses of their files, in the caller's order. Several frames may share
// one address.
using FrameAddressMap = std::vector<std::pair<LidarFrameKey, QUrl>>;

} // namespace kestrum::common
