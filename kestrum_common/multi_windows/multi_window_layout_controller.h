#pragma once

#include "kestrum_common/multi_windows/multi_window_tree_node.h"

#include "kestrum_core/state/cubit.h"

#include <memory>
#include <vector>

namespace kestrum::common {

// The drag in progress: the tree as it was when the drag began and the detached window's node.
// Compared by identity.
struct MultiWindowDragInfo
{
    MultiWindowTreeNodePtr elementsBeforeDrag;
    MultiWindowTreeNodePtr draggedNode;
};

// The state of one multi-window layout. Equal when the trees are equal (node by node, the
// definitions by identity), the drag is the same object, and the full-screen node and the tray
// name the same node uids.
struct MultiWindowLayoutControllerState
{
    MultiWindowTreeNodePtr elements;
    std::shared_ptr<const MultiWindowDragInfo> dragInfo;
    MultiWindowTreeNodePtr fullScreenNode;
    // Minimized windows in the order they were minimized, each as it was then.
    std::vector<MultiWindowTreeNodePtr> tray;

    bool operator==(const MultiWindowLayoutControllerState &other) const;
};

// The state holder of one multi-window layout. Every change is made on a clone of the current
// tree, which is cleaned up and published; the clones share the windows' content cells.
class MultiWindowLayoutControllerCubit final : public core::Cubit<MultiWindowLayoutControllerState>
{
public:
    // Balances the tree; every minimized window starts in the tray.
    explicit MultiWindowLayoutControllerCubit(const MultiWindowTreeNodePtr &tree,
                                              const MultiWindowTreeNodePtr &expandedNode = nullptr,
                                              QObject *parent = nullptr);

    // Adds the window at the right of the root row (the root becomes a row when it is not one);
    // throws std::invalid_argument for a definition without content.
    void addWindow(const MultiWindowElementDefinitionPtr &window);

    void onWindowDragStarted(const MultiWindowElementId &elementId);
    void onWindowDragCancelled();
    void onWindowDragCompletedWithSplitHalfPattern(const MultiWindowElementId &dragged,
                                                   WindowSide side,
                                                   const MultiWindowElementId &target);
    void onWindowDragCompletedWithAddToEdgePattern(const MultiWindowElementId &dragged,
                                                   WindowSide side,
                                                   const MultiWindowElementId &target);
    void onWindowDragCompletedWithFullLengthPattern(const MultiWindowElementId &dragged,
                                                    WindowSide side,
                                                    const MultiWindowElementId &target);

    void moveToTray(const MultiWindowTreeNodePtr &node);
    void moveToTrayByElementId(const MultiWindowElementId &elementId);
    void removeFromTray(const MultiWindowTreeNodePtr &node);
    void removeFromTrayByElementId(const MultiWindowElementId &elementId);

    void enterFullScreen(const MultiWindowElementId &elementId);
    void exitFullScreen();

    // Moves the boundary between the node and its neighbour (called for every pointer move of
    // a resize handle); extent in logical pixels, fraction of it from the parent's start.
    void resize(const MultiWindowTreeNode &node, const MultiWindowTreeNode &neighbour,
                double parentExtent, double fraction);
    // Gives equal rates to sibling subtrees made only of the named windows.
    void equalizeRatesAmong(const std::vector<MultiWindowElementId> &elementIds);

    // The current tree's node with that element id, or none.
    [[nodiscard]] MultiWindowTreeNodePtr nodeByElementId(const MultiWindowElementId &id) const;
    [[nodiscard]] bool isFullScreen(const MultiWindowElementId &id) const;

private:
    void publish(MultiWindowTreeNodePtr tree, std::shared_ptr<const MultiWindowDragInfo> dragInfo,
                 MultiWindowTreeNodePtr fullScreen, std::vector<MultiWindowTreeNodePtr> tray);
    void dropBeside(const MultiWindowElementId &dragged, WindowSide side,
                    const MultiWindowElementId &target, bool splitHalf);
    void replaceInTree(MultiWindowTreeNodePtr &root, const MultiWindowTreeNodePtr &node);
};

} // namespace kestrum::common
