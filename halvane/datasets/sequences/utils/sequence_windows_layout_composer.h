#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/multi_windows/multi_window_tree_node.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace halvane::sequences {

// What the sequence viewer's window layout is composed from. The content builders are called
// when a window is first shown.
struct SequenceWindowsLayoutInputs
{
    // The camera images of the first loaded frame.
    std::vector<kestrum::common::LidarCameraImage> cameras;
    bool objectsGridAllowed = false;
    bool has3dData = false;
    std::function<QWidget *(const kestrum::common::CameraSensorId &)> cameraContent;
    std::function<QWidget *()> lidarContent;
    std::function<QWidget *()> objectsGridContent;
    // The layout of the page address; none composes the default arrangement.
    std::optional<kestrum::common::SequenceWindowsLayoutDefinition> layoutDefinition;
    // Whether the objects grid starts in the tray (default arrangement only).
    bool objectsGridMinimized = false;
    // The sensors the page address asks to show; without "4D" there is no 3D window.
    std::optional<std::vector<QString>> sensorsToShow;
};

struct ComposedSequenceWindowsLayout
{
    // The window to show full screen, if any.
    kestrum::common::MultiWindowTreeNodePtr expandedNode;
    kestrum::common::MultiWindowTreeNodePtr root;
};

// Builds the first window layout tree of the sequence viewer: a default arrangement of the
// cameras, the 3D view and the objects grid, or the arrangement a layout definition describes.
// The tree is balanced; the layout controller takes it from here.
class SequenceWindowsLayoutComposer
{
public:
    static constexpr const char *kLidarWindowId = "lidarSceneNode";
    static constexpr const char *kObjectsGridWindowId = "cuboidGrid";

    [[nodiscard]] static ComposedSequenceWindowsLayout
    buildMultiWindowLayout(const SequenceWindowsLayoutInputs &inputs);

    // The window title of a camera: its code, or "Camera " and its index.
    [[nodiscard]] static QString cameraDisplayName(const kestrum::common::CameraSensorId &sensorId);
    // Cameras named "3D" or "3D_..." get windows of their own beside the camera block.
    [[nodiscard]] static bool is3dSensorName(const QString &displayName);
};

} // namespace halvane::sequences
