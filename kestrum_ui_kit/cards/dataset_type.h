#pragma once

namespace kestrum::ui_kit {

// The kind of data a dataset holds, in declaration order.
enum class DatasetType { image, lidar, video, mcap, splat };

} // namespace kestrum::ui_kit
