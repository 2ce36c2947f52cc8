#pragma once

#include <QString>

#include <array>
#include <optional>

namespace halvane {

// The sequence page's view-state parameters, in their fixed order. Their query keys are the
// names in snake case (canvasViewport -> canvas_viewport).
enum class DatasetSequenceQueryParam {
    x,
    y,
    z,
    pitch,
    roll,
    yaw,
    canvasViewport,
    classes,
    cuboids,
    hidden,
    load,
    mode,
    preview,
    size,
    taskUid,
    workUnitUid,
    chunkBox,
    unlockFrameCamera,
    showPointOutsideChunk,
    lockedClasses,
    visibleClasses,
    ceiling,
    pageMode,
    cuboidTrackingUid,
    annotationsColorMode,
    showSensor,
    layout,
    issueUid,
    cgColumnVisibility,
    layoutType,
    useGpuTextures,
    perfLog,
    showPointCloudOverlay,
    debugRotation,
    debugPerf,
    synthFrames,
    imagePanels,
    imagePanelDistance,
    imagePanelOpacity,
};

inline constexpr int kDatasetSequenceQueryParamCount = 39;

[[nodiscard]] const std::array<DatasetSequenceQueryParam, kDatasetSequenceQueryParamCount> &
allDatasetSequenceQueryParams();

// The parameter's name as written in code ("canvasViewport").
[[nodiscard]] QString datasetSequenceQueryParamName(DatasetSequenceQueryParam param);
// The parameter's query key ("canvas_viewport").
[[nodiscard]] QString datasetSequenceQueryParamKey(DatasetSequenceQueryParam param);
// The parameter whose name equals `name` exactly.
[[nodiscard]] std::optional<DatasetSequenceQueryParam>
datasetSequenceQueryParamFromName(const QString &name);

// Lower camel case of a query key: words end at blanks, ".", "/", "_", "\" and "-" (which are
// dropped) and before an upper-case letter unless the whole key is upper case.
[[nodiscard]] QString queryKeyToCamelCase(const QString &key);

} // namespace halvane
