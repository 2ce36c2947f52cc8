#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <array>

namespace halvane {

namespace {

constexpr std::array<const char *, 7> kNames{
    "viewer",          "editorSegmentation", "editorCuboid", "viewerCuboid",
    "polylinesEditor", "calibrationEditor",  "groundEditor",
};

} // namespace

QString datasetSequenceDetailPageModeName(DatasetSequenceDetailPageMode mode)
{
    const auto index = static_cast<std::size_t>(mode);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString();
}

std::optional<DatasetSequenceDetailPageMode>
datasetSequenceDetailPageModeFromName(const QString &name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return static_cast<DatasetSequenceDetailPageMode>(i);
    }
    return std::nullopt;
}

} // namespace halvane
