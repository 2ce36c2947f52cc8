#pragma once

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"

#include <QString>

#include <optional>
#include <vector>

namespace kestrum::core {
class PreferencesStore;
}

namespace annotation_editor {

// The intensity ranges text, stored in the preferences and carried by page addresses:
// ranges joined by ":", each "lower%|upper%|rrggbb|rrggbb|lowerLightness|upperLightness"
// (bounds in percent of 255 with two decimals, lightness rounded to whole numbers). Ranges of
// four fields (no lightness) are read too.
class IntensityModeUserSettingSerializer
{
public:
    static inline const QString kKey =
        QStringLiteral("_prefKey_intensityModeUserSettings_ranges_1");

    [[nodiscard]] static QString encodeToString(const std::vector<LidarIntensityRange> &ranges);
    // None for no text. A malformed range (field count, a number that is not finite or out of
    // 0..100, a colour that is not six hexadecimal digits) is reported and discards the whole
    // list, so that nothing unchecked reaches shader text.
    [[nodiscard]] static std::optional<std::vector<LidarIntensityRange>>
    decodeRangesFromString(const std::optional<QString> &text);

    [[nodiscard]] static std::optional<std::vector<LidarIntensityRange>>
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store,
                             const std::vector<LidarIntensityRange> &ranges);
};

} // namespace annotation_editor
