#pragma once

#include <QColor>

#include <vector>

namespace annotation_editor {

struct LidarIntensityRange;

// The value and colour rules of the heat-range slider of the 3D viewer's intensity settings.
// Slider positions and intensity fractions (intensity / 255) both run from 0 to 1; the lowest
// fifth of the intensities takes the left half of the slider.
namespace intensity_heat_range_slider {

inline constexpr double kThumbRadius = 6;

[[nodiscard]] double sliderPositionFromIntensityFraction(double fraction);
[[nodiscard]] double intensityFractionFromSliderPosition(double position);

// The thumbs: the start of range i at index 2i, its end at 2i + 1. A thumb takes its range's
// start colour at an even index and its end colour at an odd one.
[[nodiscard]] QColor thumbColor(const std::vector<LidarIntensityRange> &ranges, int thumbIndex);

// The track segments: segment 0 lies before the first thumb, segment k between thumbs k - 1
// and k. Segment 2i + 1 lies inside range i and takes its blended colour; every other segment
// takes `borderColor` (the kit's border colour 1).
[[nodiscard]] QColor trackSegmentColor(const std::vector<LidarIntensityRange> &ranges,
                                       int segmentIndex, const QColor &borderColor);

} // namespace intensity_heat_range_slider
} // namespace annotation_editor
