#pragma once

namespace kestrum::common {

// How a camera maps rays to pixels: a pinhole with lens distortion, or the double-sphere fisheye.
enum class CameraModel { pinhole, doubleSphere };

} // namespace kestrum::common
