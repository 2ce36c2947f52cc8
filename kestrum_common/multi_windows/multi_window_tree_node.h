#pragma once

#include "kestrum_common/multi_windows/multi_window_element_definition.h"
#include "kestrum_common/tree/tree_node.h"

#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

class MultiWindowTreeNode;
using MultiWindowTreeNodePtr = std::shared_ptr<MultiWindowTreeNode>;

// A node of a window layout tree: containers divide their area among their children along
// their orientation, windows (leaves) show content. Every child's rate is its share of its
// parent's extent. Layout changes are made on clones (cloneRecursively), which share the
// windows' content cells, so a window's widget survives every change.
class MultiWindowTreeNode final : public TreeNode<MultiWindowElementDefinitionPtr>
{
public:
    using Base = TreeNode<MultiWindowElementDefinitionPtr>;

    MultiWindowTreeNode(MultiWindowElementDefinitionPtr value, const MultiWindowTreeNodePtr &parent,
                        std::vector<MultiWindowTreeNodePtr> children = {},
                        std::optional<QUuid> uid = std::nullopt);

    // A node without parent or children.
    [[nodiscard]] static MultiWindowTreeNodePtr
    make(MultiWindowElementDefinitionPtr value, const MultiWindowTreeNodePtr &parent = nullptr);

    [[nodiscard]] const MultiWindowElementDefinition &definition() const { return *value(); }
    [[nodiscard]] bool isContentNode() const { return value()->hasContent(); }
    [[nodiscard]] bool isContainerNode() const { return !value()->hasContent(); }
    [[nodiscard]] double rate() const { return value()->rate(); }
    [[nodiscard]] std::size_t childCount() const { return children().size(); }
    [[nodiscard]] MultiWindowTreeNodePtr child(std::size_t index) const;
    [[nodiscard]] MultiWindowTreeNodePtr parentNode() const;
    [[nodiscard]] MultiWindowTreeNodePtr self();

    // A window: its minimized flag; an empty container: false; else all children.
    [[nodiscard]] bool allContentNodesMinimized() const;

    // Throws std::invalid_argument "Only MultiWindowTreeNode children expected" for a node of
    // another kind.
    void add(TreeNodePtr<MultiWindowElementDefinitionPtr> node) override;
    void insertChild(std::size_t index, const MultiWindowTreeNodePtr &node);
    void removeChildAt(std::size_t index);
    void replaceChildAt(std::size_t index, const MultiWindowTreeNodePtr &node);
    [[nodiscard]] std::optional<std::size_t> indexOfChild(const QUuid &uid) const;

    // Same uid and children; the given parent and value or the old ones.
    [[nodiscard]] MultiWindowTreeNodePtr
    copyWith(std::optional<MultiWindowTreeNodePtr> parent = std::nullopt,
             MultiWindowElementDefinitionPtr value = nullptr) const;
    // A deep copy: every node a new definition sharing the content cell, the same uids. The
    // top node's parent is newParent when given, else this node's parent.
    [[nodiscard]] MultiWindowTreeNodePtr
    cloneRecursively(std::optional<MultiWindowTreeNodePtr> newParent = std::nullopt) const;

    [[nodiscard]] MultiWindowTreeNodePtr findByElementId(const MultiWindowElementId &id);
    [[nodiscard]] MultiWindowTreeNodePtr findByUid(const QUuid &uid);

    // Removes the first node with that element id from this subtree (calling its removal
    // callback); emptied containers go too, and the affected child lists are rebalanced.
    bool removeChild(const MultiWindowElementId &id);
    // Scales the children's rates to sum to 1 (a sum within 1e-4 of 1 is left alone; a sum
    // that is not above 0 gives equal shares). True when a rate changed.
    bool balanceOwnChildren();
    bool balanceRecursively();
    // Removes empty containers, replaces single-child containers by their child and merges
    // containers of this node's orientation into it, depth first. The node itself stays.
    void cleanUpContainersRecursively();
    // Moves the boundary between two neighbouring visible children to `fraction` of the
    // extent, keeping every visible child at least the minimum window size. An extent that is
    // not above 0 changes nothing.
    void resizeChildren(const MultiWindowTreeNode &first, const MultiWindowTreeNode &second,
                        double parentExtent, double fraction);
    void disposeRecursively();

private:
    void examineChildForCleanUp(std::size_t index);
};

} // namespace kestrum::common
