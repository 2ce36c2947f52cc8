#include "annotation_editor/editor_actions/intensity_heat_range_slider_rules.h"

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"

namespace annotation_editor::intensity_heat_range_slider {

double sliderPositionFromIntensityFraction(double fraction)
{
    if (fraction <= 0.2)
        return fraction / 0.4;
    return (fraction - 0.2) / 1.6 + 0.5;
}

double intensityFractionFromSliderPosition(double position)
{
    if (position <= 0.5)
        return 0.4 * position;
    return (position - 0.5) * 1.6 + 0.2;
}

QColor thumbColor(const std::vector<LidarIntensityRange> &ranges, int thumbIndex)
{
    const auto rangeIndex = static_cast<std::size_t>(thumbIndex / 2);
    if (thumbIndex < 0 || rangeIndex >= ranges.size())
        return {};
    const LidarIntensityRange &range = ranges[rangeIndex];
    return thumbIndex % 2 == 0 ? range.lowerUiColor() : range.upperUiColor();
}

QColor trackSegmentColor(const std::vector<LidarIntensityRange> &ranges, int segmentIndex,
                         const QColor &borderColor)
{
    if (segmentIndex <= 0 || segmentIndex % 2 == 0)
        return borderColor;
    const auto rangeIndex = static_cast<std::size_t>((segmentIndex - 1) / 2);
    if (rangeIndex >= ranges.size())
        return borderColor;
    return ranges[rangeIndex].middleColor();
}

} // namespace annotation_editor::intensity_heat_range_slider
