#pragma once

#include <QString>

#include <optional>

namespace halvane {

// The sequence page's viewer and editor modes.
enum class DatasetSequenceDetailPageMode {
    viewer,
    editorSegmentation,
    editorCuboid,
    viewerCuboid,
    polylinesEditor,
    calibrationEditor,
    groundEditor,
};

[[nodiscard]] QString datasetSequenceDetailPageModeName(DatasetSequenceDetailPageMode mode);
// The mode whose name equals `name` exactly.
[[nodiscard]] std::optional<DatasetSequenceDetailPageMode>
datasetSequenceDetailPageModeFromName(const QString &name);

} // namespace halvane
