#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <array>

namespace halvane {

namespace {

constexpr std::array<const char *, 7> kDatasetSequenceDetailPageModeNames{
    "viewer",          "editorSegmentation", "editorCuboid", "viewerCuboid",
    "polylinesEditor", "calibrationEditor",  "groundEditor",
};

} // namespace

QString datasetSequenceDetailPageModeName(DatasetSequenceDetailPageMode mode)
{
    const auto index = static_cast<std::size_t>(mode);
    return index < kDatasetSequenceDetailPageModeNames.size()
               ? QString::fromLatin1(kDatasetSequenceDetailPageModeNames[index])
               : QString();
}

std::optional<DatasetSequenceDetailPageMode>
datasetSequenceDetailPageModeFromName(const QString &name)
{
    for (std::size_t i = 0; i < kDatasetSequenceDetailPageModeNames.size(); ++i) {
        if (name == QLatin1String(kDatasetSequenceDetailPageModeNames[i]))
            return static_cast<DatasetSequenceDetailPageMode>(i);
    }
    return std::nullopt;
}

} // namespace halvane
