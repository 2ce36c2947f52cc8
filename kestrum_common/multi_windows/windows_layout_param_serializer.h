#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/multi_windows/multi_window_layout_definition.h"

#include <QString>

#include <optional>
#include <variant>

namespace kestrum::common {

struct MultiWindowLayoutControllerState;

// The 3D lidar view: "4d" in the layout text, "lidarSceneNode" in the layout tree.
struct SequenceViewerMultiWindowLayoutContentType3dViewer
{
    bool operator==(const SequenceViewerMultiWindowLayoutContentType3dViewer &) const = default;
};

// The objects grid: "obgr" in the layout text, "cuboidGrid" in the layout tree.
struct SequenceViewerMultiWindowLayoutContentTypeObjectsGrid
{
    bool operator==(const SequenceViewerMultiWindowLayoutContentTypeObjectsGrid &) const = default;
};

// The image of one camera: "Cam" and the index, or the camera's code, in the text; the camera
// sensor id in the tree.
struct SequenceViewerMultiWindowLayoutContentTypeCameraImage
{
    CameraSensorId camera;
    bool operator==(const SequenceViewerMultiWindowLayoutContentTypeCameraImage &) const = default;
};

using SequenceViewerMultiWindowLayoutContentType =
    std::variant<SequenceViewerMultiWindowLayoutContentType3dViewer,
                 SequenceViewerMultiWindowLayoutContentTypeObjectsGrid,
                 SequenceViewerMultiWindowLayoutContentTypeCameraImage>;

using SequenceWindowsLayoutDefinition =
    MultiWindowLayoutDefinitionElement<SequenceViewerMultiWindowLayoutContentType>;

// The window layout of the sequence page address (query key "layout"), for example
// [r[c[w|Cam0|0.50][w|Cam1]0.30][w|4d|0.50][w|obgr]].
class WindowsLayoutParamSerializer
{
public:
    // The layout, or none for any fault in the text (each fault is printed). A child that
    // cannot be read is left out of its container; a bad number, camera index or rate fails all.
    [[nodiscard]] static std::optional<SequenceWindowsLayoutDefinition>
    fromParamStringFailSafe(const QString &text);

    // The text of the controller's layout, or none when a window's element id has no
    // identifier (printed).
    [[nodiscard]] static std::optional<QString>
    toParamString(const MultiWindowLayoutControllerState &state);
};

} // namespace kestrum::common
