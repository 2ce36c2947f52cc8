#pragma once

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

namespace annotation_editor {

// A heat map over the point's intensity (the per-point byte, 0..255): within a range the
// colour is mixed from its lower to its upper colour; outside every range the point is
// transparent. A value on a bound shared by two ranges takes the earlier range.
class LidarIntensityVisualizationMode final : public VisualizationMode, public UsesIntensityRanges
{
public:
    explicit LidarIntensityVisualizationMode(std::vector<LidarIntensityRange> ranges);
    [[nodiscard]] static std::shared_ptr<LidarIntensityVisualizationMode>
    withRanges(std::vector<LidarIntensityRange> ranges);
    // The mode over the fallback ranges.
    [[nodiscard]] static std::shared_ptr<LidarIntensityVisualizationMode> fallback();

    // "lower|upper|lowerColour|upperColour" per range joined by "-": bounds in the shortest
    // double form, colours as the decimal of their 24-bit rrggbb value.
    [[nodiscard]] const QString &rangesKey() const { return m_rangesKey; }

    [[nodiscard]] const std::vector<LidarIntensityRange> &intensityRanges() const override
    {
        return m_ranges;
    }
    [[nodiscard]] VisualizationModePtr
    copyWithNewRanges(const std::vector<LidarIntensityRange> &ranges) const override;

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::intensity;
    }
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &) const override
    {
        return QStringLiteral("1-") + m_rangesKey;
    }
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    std::vector<LidarIntensityRange> m_ranges;
    QString m_rangesKey;
};

// The exact inputs of a list of ranges (bounds, colours and lightness), for cache keys.
[[nodiscard]] QString intensityRangesKeyText(const std::vector<LidarIntensityRange> &ranges);

} // namespace annotation_editor
