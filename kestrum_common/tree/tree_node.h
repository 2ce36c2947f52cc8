#pragma once

#include <QUuid>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kestrum::common {

template <typename T> class TreeNode;
template <typename T> using TreeNodePtr = std::shared_ptr<TreeNode<T>>;

namespace tree_detail {

// Raised when a test or child function changes the list being walked.
inline void checkUnchanged(std::size_t before, std::size_t now)
{
    if (before != now)
        throw std::logic_error("Concurrent modification during a tree walk");
}

} // namespace tree_detail

// The child list shared by nodes and forests. Children are shared, not copied: a node may be
// listed by clones of its parent too.
template <typename T> class HasChildTreeNodes
{
public:
    virtual ~HasChildTreeNodes() = default;

    [[nodiscard]] const std::vector<TreeNodePtr<T>> &children() const { return m_children; }

    // Appends the node; its parent stays whatever it was built with.
    virtual void add(TreeNodePtr<T> node) { m_children.push_back(std::move(node)); }
    void addAll(const std::vector<TreeNodePtr<T>> &nodes)
    {
        for (const auto &node : nodes)
            add(node);
    }

    // Puts the node in place of the first child with its uid; without such a child, asks every
    // child in turn (each branch replaces its own first match).
    void replaceChildWithNewData(const TreeNodePtr<T> &node)
    {
        for (auto &child : m_children) {
            if (child->uid() == node->uid()) {
                child = node;
                return;
            }
        }
        const std::size_t count = m_children.size();
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            m_children[i]->replaceChildWithNewData(node);
            tree_detail::checkUnchanged(count, m_children.size());
        }
    }

protected:
    HasChildTreeNodes() = default;
    explicit HasChildTreeNodes(std::vector<TreeNodePtr<T>> children)
        : m_children(std::move(children))
    {}

    // Element by element, each with node equality.
    [[nodiscard]] bool sameChildren(const HasChildTreeNodes &other) const
    {
        if (m_children.size() != other.m_children.size())
            return false;
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            const auto &a = m_children[i];
            const auto &b = other.m_children[i];
            if (a != b && (!a || !b || !(*a == *b)))
                return false;
        }
        return true;
    }

    std::vector<TreeNodePtr<T>> m_children;
};

// A node of a tree of values: a uid unique within the tree, a value, the node it hangs under
// (held weakly, so a tree is freed with its root) and its children. Build nodes with
// std::make_shared; the parent is set at construction only.
template <typename T>
class TreeNode : public HasChildTreeNodes<T>, public std::enable_shared_from_this<TreeNode<T>>
{
public:
    using Test = std::function<bool(const TreeNodePtr<T> &)>;

    // A random version-4 uid when none is given.
    TreeNode(std::vector<TreeNodePtr<T>> children, const TreeNodePtr<T> &parent, T value,
             std::optional<QUuid> uid = std::nullopt)
        : HasChildTreeNodes<T>(std::move(children)), m_uid(uid ? *uid : QUuid::createUuid()),
          m_value(std::move(value)), m_parent(parent),
          m_parentUid(parent ? std::optional<QUuid>(parent->uid()) : std::nullopt)
    {}

    // The subtree of an object: a node per object, children in getChildren's order, each
    // child's parent the node above it.
    [[nodiscard]] static TreeNodePtr<T>
    fromObject(const std::function<std::vector<T>(const T &)> &getChildren, const T &object,
               const TreeNodePtr<T> &parent = nullptr)
    {
        auto node = std::make_shared<TreeNode<T>>(std::vector<TreeNodePtr<T>>{}, parent, object);
        for (const T &child : getChildren(object))
            node->add(fromObject(getChildren, child, node));
        return node;
    }

    [[nodiscard]] const QUuid &uid() const { return m_uid; }
    [[nodiscard]] const T &value() const { return m_value; }
    // None for a root (or once the parent is gone).
    [[nodiscard]] TreeNodePtr<T> parent() const { return m_parent.lock(); }
    [[nodiscard]] const std::optional<QUuid> &parentUid() const { return m_parentUid; }

    // A plain node with the same uid, value and parent and a new list of the same children.
    [[nodiscard]] TreeNodePtr<T> clone() const
    {
        auto copy =
            std::make_shared<TreeNode<T>>(this->m_children, m_parent.lock(), m_value, m_uid);
        copy->m_parentUid = m_parentUid;
        return copy;
    }

    // This node, else the first passing direct child, else each child's own search in turn:
    // all children are tested before any grandchild.
    [[nodiscard]] TreeNodePtr<T> firstWhereOrNull(const Test &test)
    {
        auto self = this->shared_from_this();
        if (test(self))
            return self;
        const std::size_t count = this->m_children.size();
        for (std::size_t i = 0; i < this->m_children.size(); ++i) {
            const bool passes = test(this->m_children[i]);
            tree_detail::checkUnchanged(count, this->m_children.size());
            if (passes)
                return this->m_children[i];
        }
        for (std::size_t i = 0; i < this->m_children.size(); ++i) {
            auto found = this->m_children[i]->firstWhereOrNull(test);
            tree_detail::checkUnchanged(count, this->m_children.size());
            if (found)
                return found;
        }
        return nullptr;
    }

    // Every passing node of the subtree in pre-order, appended to `writeTo` when given.
    std::vector<TreeNodePtr<T>> whereRecursively(const Test &test,
                                                 std::vector<TreeNodePtr<T>> *writeTo = nullptr)
    {
        std::vector<TreeNodePtr<T>> own;
        std::vector<TreeNodePtr<T>> &out = writeTo ? *writeTo : own;
        collect(test, out);
        return writeTo ? *writeTo : own;
    }

    // The node after this one among its parent's children (found by uid); none for a root,
    // the last child, or when the parent no longer lists this uid.
    [[nodiscard]] TreeNodePtr<T> nextSibling() const
    {
        const auto parentNode = m_parent.lock();
        if (!parentNode)
            return nullptr;
        const auto &siblings = parentNode->children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i]->uid() == m_uid)
                return i + 1 < siblings.size() ? siblings[i + 1] : nullptr;
        }
        return nullptr;
    }

    // Parent uid, uid, value, children (deeply); the parent is never walked.
    bool operator==(const TreeNode &other) const
    {
        return m_parentUid == other.m_parentUid && m_uid == other.m_uid &&
               m_value == other.m_value && this->sameChildren(other);
    }

private:
    void collect(const Test &test, std::vector<TreeNodePtr<T>> &out)
    {
        if (test(this->shared_from_this()))
            out.push_back(this->shared_from_this());
        const std::size_t count = this->m_children.size();
        for (std::size_t i = 0; i < this->m_children.size(); ++i) {
            this->m_children[i]->collect(test, out);
            tree_detail::checkUnchanged(count, this->m_children.size());
        }
    }

    QUuid m_uid;
    T m_value;
    std::weak_ptr<TreeNode<T>> m_parent;
    std::optional<QUuid> m_parentUid;
};

// An ordered list of root nodes.
template <typename T> class Forest : public HasChildTreeNodes<T>
{
public:
    using Test = typename TreeNode<T>::Test;

    explicit Forest(std::vector<TreeNodePtr<T>> roots = {}) : HasChildTreeNodes<T>(std::move(roots))
    {}

    // One subtree per root object, in list order, roots without parent.
    [[nodiscard]] static Forest
    fromList(const std::function<std::vector<T>(const T &)> &getChildren,
             const std::vector<T> &roots)
    {
        Forest forest;
        for (const T &root : roots)
            forest.add(TreeNode<T>::fromObject(getChildren, root, nullptr));
        return forest;
    }

    // A new list of the same roots.
    [[nodiscard]] Forest clone() const { return Forest(this->m_children); }

    // Root by root, each root's whole subtree first.
    [[nodiscard]] TreeNodePtr<T> firstWhereOrNull(const typename TreeNode<T>::Test &test) const
    {
        const std::size_t count = this->m_children.size();
        for (std::size_t i = 0; i < this->m_children.size(); ++i) {
            auto found = this->m_children[i]->firstWhereOrNull(test);
            tree_detail::checkUnchanged(count, this->m_children.size());
            if (found)
                return found;
        }
        return nullptr;
    }

    // The root after the root with the node's uid; none when it is not a root or is last.
    [[nodiscard]] TreeNodePtr<T> nextSiblingOf(const TreeNodePtr<T> &node) const
    {
        for (std::size_t i = 0; i < this->m_children.size(); ++i) {
            if (this->m_children[i]->uid() == node->uid())
                return i + 1 < this->m_children.size() ? this->m_children[i + 1] : nullptr;
        }
        return nullptr;
    }

    bool operator==(const Forest &other) const { return this->sameChildren(other); }
};

} // namespace kestrum::common
