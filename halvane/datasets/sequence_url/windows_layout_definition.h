#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/records/shared_enums.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace halvane {

// The 3D lidar view ("4d" in the layout text, "lidarSceneNode" in the layout tree).
struct SequenceViewerMultiWindowLayoutContentType3dViewer
{
    bool operator==(const SequenceViewerMultiWindowLayoutContentType3dViewer &) const = default;
};

// The objects grid ("obgr" in the layout text, "cuboidGrid" in the layout tree).
struct SequenceViewerMultiWindowLayoutContentTypeObjectsGrid
{
    bool operator==(const SequenceViewerMultiWindowLayoutContentTypeObjectsGrid &) const = default;
};

// The image of one camera.
struct SequenceViewerMultiWindowLayoutContentTypeCameraImage
{
    kestrum::common::CameraSensorId camera;
    bool operator==(const SequenceViewerMultiWindowLayoutContentTypeCameraImage &) const = default;
};

using SequenceViewerMultiWindowLayoutContentType =
    std::variant<SequenceViewerMultiWindowLayoutContentType3dViewer,
                 SequenceViewerMultiWindowLayoutContentTypeObjectsGrid,
                 SequenceViewerMultiWindowLayoutContentTypeCameraImage>;

struct MultiWindowLayoutDefinitionElement;

// A window: its share of the parent container and what it shows.
struct MultiWindowLayoutDefinitionWindow
{
    double rate = 1.0;
    SequenceViewerMultiWindowLayoutContentType content;
    bool expanded = false;
    bool minimized = false;
    bool operator==(const MultiWindowLayoutDefinitionWindow &) const = default;
};

// A container that splits its length among its children (horizontal: side by side).
struct MultiWindowLayoutDefinitionContainer
{
    double rate = 1.0;
    kestrum::common::MultiWindowElementOrientation orientation =
        kestrum::common::MultiWindowElementOrientation::horizontal;
    std::vector<MultiWindowLayoutDefinitionElement> children;
    bool operator==(const MultiWindowLayoutDefinitionContainer &) const;
};

// One element of a layout definition: a window or a container.
struct MultiWindowLayoutDefinitionElement
{
    std::variant<MultiWindowLayoutDefinitionWindow, MultiWindowLayoutDefinitionContainer> value;
    bool operator==(const MultiWindowLayoutDefinitionElement &) const = default;

    [[nodiscard]] double rate() const;
};

inline bool MultiWindowLayoutDefinitionContainer::operator==(
    const MultiWindowLayoutDefinitionContainer &other) const
{
    return rate == other.rate && orientation == other.orientation && children == other.children;
}

// The id a layout tree gives a window: a camera, or a named view ("lidarSceneNode",
// "cuboidGrid").
using WindowsLayoutElementId = std::variant<kestrum::common::CameraSensorId, QString>;

// One node of the live layout tree, as the layout writer reads it.
struct WindowsLayoutTreeNode
{
    QString uid;
    double rate = 1.0;
    // Set for a container; a window has none.
    std::optional<kestrum::common::MultiWindowElementOrientation> orientation;
    std::vector<WindowsLayoutTreeNode> children;
    // A window's element id.
    WindowsLayoutElementId elementId = QString();
    bool minimized = false;
};

// The layout controller's state the writer needs: the tree and the expanded node.
struct WindowsLayoutTreeState
{
    WindowsLayoutTreeNode root;
    std::optional<QString> expandedNodeUid;
};

} // namespace halvane
