#include "kestrum_common/multi_windows/multi_window_tree_node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrum::common {

namespace {

std::vector<TreeNodePtr<MultiWindowElementDefinitionPtr>>
asBaseChildren(const std::vector<MultiWindowTreeNodePtr> &children)
{
    return {children.begin(), children.end()};
}

void setEqualShares(const std::vector<MultiWindowTreeNodePtr> &nodes)
{
    if (nodes.empty())
        return;
    const double share = 1.0 / static_cast<double>(nodes.size());
    for (const auto &node : nodes)
        node->value()->setRate(share);
}

} // namespace

MultiWindowTreeNode::MultiWindowTreeNode(MultiWindowElementDefinitionPtr value,
                                         const MultiWindowTreeNodePtr &parent,
                                         std::vector<MultiWindowTreeNodePtr> children,
                                         std::optional<QUuid> uid)
    : Base(asBaseChildren(children), parent, std::move(value), uid)
{}

MultiWindowTreeNodePtr MultiWindowTreeNode::make(MultiWindowElementDefinitionPtr value,
                                                 const MultiWindowTreeNodePtr &parent)
{
    return std::make_shared<MultiWindowTreeNode>(std::move(value), parent);
}

MultiWindowTreeNodePtr MultiWindowTreeNode::child(std::size_t index) const
{
    return std::static_pointer_cast<MultiWindowTreeNode>(children().at(index));
}

MultiWindowTreeNodePtr MultiWindowTreeNode::parentNode() const
{
    return std::static_pointer_cast<MultiWindowTreeNode>(parent());
}

MultiWindowTreeNodePtr MultiWindowTreeNode::self()
{
    return std::static_pointer_cast<MultiWindowTreeNode>(shared_from_this());
}

bool MultiWindowTreeNode::allContentNodesMinimized() const
{
    if (isContentNode())
        return value()->minimized();
    if (children().empty())
        return false;
    for (std::size_t i = 0; i < childCount(); ++i)
        if (!child(i)->allContentNodesMinimized())
            return false;
    return true;
}

void MultiWindowTreeNode::add(TreeNodePtr<MultiWindowElementDefinitionPtr> node)
{
    if (!std::dynamic_pointer_cast<MultiWindowTreeNode>(node))
        throw std::invalid_argument("Only MultiWindowTreeNode children expected");
    m_children.push_back(std::move(node));
}

void MultiWindowTreeNode::insertChild(std::size_t index, const MultiWindowTreeNodePtr &node)
{
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), node);
}

void MultiWindowTreeNode::removeChildAt(std::size_t index)
{
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
}

void MultiWindowTreeNode::replaceChildAt(std::size_t index, const MultiWindowTreeNodePtr &node)
{
    m_children.at(index) = node;
}

std::optional<std::size_t> MultiWindowTreeNode::indexOfChild(const QUuid &uid) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->uid() == uid)
            return i;
    return std::nullopt;
}

MultiWindowTreeNodePtr MultiWindowTreeNode::copyWith(std::optional<MultiWindowTreeNodePtr> parent,
                                                     MultiWindowElementDefinitionPtr value) const
{
    std::vector<MultiWindowTreeNodePtr> kids;
    kids.reserve(childCount());
    for (std::size_t i = 0; i < childCount(); ++i)
        kids.push_back(child(i));
    return std::make_shared<MultiWindowTreeNode>(value ? std::move(value) : this->value(),
                                                 parent ? *parent : parentNode(), std::move(kids),
                                                 uid());
}

MultiWindowTreeNodePtr
MultiWindowTreeNode::cloneRecursively(std::optional<MultiWindowTreeNodePtr> newParent) const
{
    auto copy = std::make_shared<MultiWindowTreeNode>(value()->clone(),
                                                      newParent ? *newParent : parentNode(),
                                                      std::vector<MultiWindowTreeNodePtr>{}, uid());
    copy->m_children.reserve(childCount());
    for (std::size_t i = 0; i < childCount(); ++i)
        copy->m_children.push_back(child(i)->cloneRecursively(copy));
    return copy;
}

MultiWindowTreeNodePtr MultiWindowTreeNode::findByElementId(const MultiWindowElementId &id)
{
    return std::static_pointer_cast<MultiWindowTreeNode>(
        firstWhereOrNull([&id](const auto &node) { return node->value()->elementId() == id; }));
}

MultiWindowTreeNodePtr MultiWindowTreeNode::findByUid(const QUuid &uid)
{
    return std::static_pointer_cast<MultiWindowTreeNode>(
        firstWhereOrNull([&uid](const auto &node) { return node->uid() == uid; }));
}

bool MultiWindowTreeNode::removeChild(const MultiWindowElementId &id)
{
    const auto removeAt = [this](std::size_t index) {
        const MultiWindowTreeNodePtr removed = child(index);
        removeChildAt(index);
        if (const auto &callback = removed->value()->onRemoved())
            callback();
        if (!m_children.empty())
            balanceOwnChildren();
    };
    for (std::size_t i = 0; i < childCount(); ++i) {
        if (child(i)->value()->elementId() == id) {
            removeAt(i);
            return true;
        }
    }
    for (std::size_t i = childCount(); i-- > 0;) {
        const MultiWindowTreeNodePtr candidate = child(i);
        if (candidate->removeChild(id)) {
            if (candidate->children().empty())
                removeAt(i);
            return true;
        }
    }
    return false;
}

bool MultiWindowTreeNode::balanceOwnChildren()
{
    if (m_children.empty())
        return false;
    double sum = 0;
    for (std::size_t i = 0; i < childCount(); ++i)
        sum += child(i)->rate();
    if (sum == 1.0 || (sum > 0.9999 && sum < 1.0001))
        return false;
    std::vector<MultiWindowTreeNodePtr> kids;
    for (std::size_t i = 0; i < childCount(); ++i)
        kids.push_back(child(i));
    // Dividing by a sum that is not above 0 gives no shares at all; the space is shared equally.
    if (!(sum > 0) || !std::isfinite(sum)) {
        setEqualShares(kids);
        return true;
    }
    for (const auto &kid : kids)
        kid->value()->setRate(kid->rate() / sum);
    return true;
}

bool MultiWindowTreeNode::balanceRecursively()
{
    bool changed = balanceOwnChildren();
    for (std::size_t i = 0; i < childCount(); ++i)
        changed = child(i)->balanceRecursively() || changed;
    return changed;
}

void MultiWindowTreeNode::cleanUpContainersRecursively()
{
    if (isContentNode())
        return;
    for (std::size_t i = 0; i < childCount(); ++i)
        child(i)->cleanUpContainersRecursively();
    for (std::size_t i = childCount(); i-- > 0;) {
        if (i < childCount())
            examineChildForCleanUp(i);
    }
}

void MultiWindowTreeNode::examineChildForCleanUp(std::size_t index)
{
    const MultiWindowTreeNodePtr node = child(index);
    if (node->isContentNode())
        return;
    if (node->children().empty()) {
        removeChildAt(index);
        return;
    }
    if (node->childCount() == 1) {
        const MultiWindowTreeNodePtr only = node->child(0)->copyWith(self());
        only->value()->setSize(node->value()->size());
        replaceChildAt(index, only);
        examineChildForCleanUp(index);
        return;
    }
    if (node->value()->orientation() != value()->orientation())
        return;
    double sum = 0;
    for (std::size_t i = 0; i < node->childCount(); ++i)
        sum += node->child(i)->rate();
    const double containerRate = node->rate();
    const double count = static_cast<double>(node->childCount());
    removeChildAt(index);
    for (std::size_t i = node->childCount(); i-- > 0;) {
        const MultiWindowTreeNodePtr moved = node->child(i)->copyWith(self());
        moved->value()->setRate(sum > 0 ? moved->rate() * containerRate / sum
                                        : containerRate / count);
        insertChild(index, moved);
        examineChildForCleanUp(index);
    }
}

void MultiWindowTreeNode::resizeChildren(const MultiWindowTreeNode &first,
                                         const MultiWindowTreeNode &second, double parentExtent,
                                         double fraction)
{
    // A parent without extent gives no fraction to move to.
    if (!(parentExtent > 0) || !std::isfinite(parentExtent) || !std::isfinite(fraction))
        return;
    std::vector<MultiWindowTreeNodePtr> visible;
    for (std::size_t i = 0; i < childCount(); ++i)
        if (!child(i)->allContentNodesMinimized())
            visible.push_back(child(i));
    if (visible.size() < 2)
        return;
    double leading = 0;
    std::optional<std::size_t> boundary;
    for (std::size_t i = 0; i + 1 < visible.size(); ++i) {
        leading += visible[i]->rate();
        if (visible[i]->uid() == first.uid() || visible[i]->uid() == second.uid()) {
            boundary = i;
            break;
        }
    }
    if (!boundary)
        return;
    const QUuid &other = visible[*boundary]->uid() == first.uid() ? second.uid() : first.uid();
    if (visible[*boundary + 1]->uid() != other)
        return;
    double total = 0;
    for (const auto &node : visible)
        total += node->rate();
    const double trailing = total - leading;
    if (!(leading > 0) || !(trailing > 0))
        return;
    const double position = std::max(0.001, std::min(fraction * total, total - 0.001));
    const double minimum = (value()->orientation() == MultiWindowElementOrientation::vertical
                                ? MultiWindowConfig::minWindowHeight
                                : MultiWindowConfig::minWindowWidth) /
                           parentExtent;
    double unpinned = 0;
    double pinned = 0;
    std::vector<double> rates(visible.size());
    std::vector<bool> isPinned(visible.size(), false);
    for (std::size_t j = 0; j < visible.size(); ++j) {
        double r = j <= *boundary ? visible[j]->rate() * position / leading
                                  : visible[j]->rate() * (total - position) / trailing;
        r = std::clamp(r, 0.001, 0.999);
        if (r < minimum) {
            r = minimum;
            pinned += minimum;
            isPinned[j] = true;
        } else {
            unpinned += r;
        }
        rates[j] = r;
    }
    if (pinned > 0 && unpinned > 0) {
        const double scale = 1.0 / (unpinned + pinned);
        for (std::size_t j = 0; j < visible.size(); ++j)
            if (!isPinned[j])
                rates[j] = rates[j] * scale - rates[j] * pinned * (1 - scale) / unpinned;
    }
    for (std::size_t j = 0; j < visible.size(); ++j)
        visible[j]->value()->setRate(rates[j]);
}

void MultiWindowTreeNode::disposeRecursively()
{
    value()->dispose();
    for (std::size_t i = 0; i < childCount(); ++i)
        child(i)->disposeRecursively();
}

} // namespace kestrum::common
