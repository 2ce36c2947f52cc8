#pragma once

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "annotation_editor/editor_3d/visualization/visualization_mode.h"
#include "kestrum_common/lidar/frame_index_in_sequence_based_list.h"

namespace annotation_editor {

// A hue per frame (up to six hues, repeating), the lightness from the point's intensity
// through the ranges' lightness values; transparent black outside every range.
class RainbowVisualizationMode final : public VisualizationMode, public UsesIntensityRanges
{
public:
    using HueTable = kestrum::common::FrameIndexInSequenceBasedList<double>;

    RainbowVisualizationMode(kestrum::common::IndicesInclusiveRange indicesRangeInSequence,
                             std::vector<LidarIntensityRange> ranges);

    // The default lightness (0..100) of a range end of the given colour, from its HSL hue.
    [[nodiscard]] static double fallbackLightness100MaxFromColor(const scene::Color &color,
                                                                 bool isLower);

    [[nodiscard]] const kestrum::common::IndicesInclusiveRange &indicesRangeInSequence() const
    {
        return m_indicesRangeInSequence;
    }
    [[nodiscard]] const HueTable &hue0to360ByIndex() const { return *m_hues; }
    [[nodiscard]] const QString &uniqueKeyForShaders() const { return m_uniqueKeyForShaders; }

    [[nodiscard]] const std::vector<LidarIntensityRange> &intensityRanges() const override
    {
        return m_ranges;
    }
    // A new mode over the same frames: the hue table is built anew.
    [[nodiscard]] VisualizationModePtr
    copyWithNewRanges(const std::vector<LidarIntensityRange> &ranges) const override;

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::rainbow;
    }
    [[nodiscard]] QString programCacheKey(const kestrum::common::LidarFrameKey &) const override
    {
        return QStringLiteral("4_") + m_uniqueKeyForShaders;
    }
    // Equal ranges and the very same hue table.
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    kestrum::common::IndicesInclusiveRange m_indicesRangeInSequence;
    std::vector<LidarIntensityRange> m_ranges;
    std::shared_ptr<const HueTable> m_hues;
    QString m_uniqueKeyForShaders;
};

} // namespace annotation_editor
