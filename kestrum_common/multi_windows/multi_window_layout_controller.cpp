#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <cmath>
#include <stdexcept>

namespace kestrum::common {

namespace {

bool sameTree(const MultiWindowTreeNodePtr &a, const MultiWindowTreeNodePtr &b)
{
    if (a == b)
        return true;
    return a && b && *a == *b;
}

QUuid uidOf(const MultiWindowTreeNodePtr &node)
{
    return node ? node->uid() : QUuid();
}

MultiWindowElementOrientation axisOf(WindowSide side)
{
    return side == WindowSide::left || side == WindowSide::right
               ? MultiWindowElementOrientation::horizontal
               : MultiWindowElementOrientation::vertical;
}

bool isLeading(WindowSide side)
{
    return side == WindowSide::left || side == WindowSide::top;
}

void shareEquallyAmongChildren(MultiWindowTreeNode &node)
{
    const double share = 1.0 / static_cast<double>(node.childCount());
    for (std::size_t i = 0; i < node.childCount(); ++i)
        node.child(i)->value()->setRate(share);
}

// A subtree made only of the named windows.
bool matchesOnlyNamedWindows(const MultiWindowTreeNode &node,
                             const std::vector<MultiWindowElementId> &ids)
{
    if (node.isContentNode())
        return std::find(ids.begin(), ids.end(), node.value()->elementId()) != ids.end();
    if (node.childCount() == 0)
        return false;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (!matchesOnlyNamedWindows(*node.child(i), ids))
            return false;
    return true;
}

std::vector<MultiWindowTreeNodePtr> matchingChildren(const MultiWindowTreeNode &node,
                                                     const std::vector<MultiWindowElementId> &ids)
{
    std::vector<MultiWindowTreeNodePtr> out;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (matchesOnlyNamedWindows(*node.child(i), ids))
            out.push_back(node.child(i));
    return out;
}

bool needsEqualizing(const MultiWindowTreeNode &node, const std::vector<MultiWindowElementId> &ids)
{
    const auto matching = matchingChildren(node, ids);
    if (matching.size() >= 2) {
        double sum = 0;
        for (const auto &child : matching)
            sum += child->rate();
        const double mean = sum / static_cast<double>(matching.size());
        for (const auto &child : matching)
            if (std::fabs(child->rate() - mean) > 1e-9)
                return true;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (needsEqualizing(*node.child(i), ids))
            return true;
    return false;
}

void equalize(MultiWindowTreeNode &node, const std::vector<MultiWindowElementId> &ids)
{
    const auto matching = matchingChildren(node, ids);
    if (matching.size() >= 2) {
        double sum = 0;
        for (const auto &child : matching)
            sum += child->rate();
        const double mean = sum / static_cast<double>(matching.size());
        for (const auto &child : matching)
            child->value()->setRate(mean);
    }
    for (std::size_t i = 0; i < node.childCount(); ++i)
        equalize(*node.child(i), ids);
}

} // namespace

bool MultiWindowLayoutControllerState::operator==(
    const MultiWindowLayoutControllerState &other) const
{
    if (!sameTree(elements, other.elements) || dragInfo != other.dragInfo ||
        uidOf(fullScreenNode) != uidOf(other.fullScreenNode) || tray.size() != other.tray.size())
        return false;
    for (std::size_t i = 0; i < tray.size(); ++i)
        if (tray[i]->uid() != other.tray[i]->uid())
            return false;
    return true;
}

namespace {

MultiWindowLayoutControllerState initialLayoutState(const MultiWindowTreeNodePtr &tree,
                                                    const MultiWindowTreeNodePtr &expanded)
{
    tree->balanceRecursively();
    MultiWindowLayoutControllerState state;
    state.elements = tree;
    state.fullScreenNode = expanded;
    for (const auto &node :
         tree->whereRecursively([](const auto &node) { return node->value()->minimized(); }))
        state.tray.push_back(std::static_pointer_cast<MultiWindowTreeNode>(node));
    return state;
}

} // namespace

MultiWindowLayoutControllerCubit::MultiWindowLayoutControllerCubit(
    const MultiWindowTreeNodePtr &tree, const MultiWindowTreeNodePtr &expandedNode, QObject *parent)
    : core::Cubit<MultiWindowLayoutControllerState>(initialLayoutState(tree, expandedNode), parent)
{}

void MultiWindowLayoutControllerCubit::publish(MultiWindowTreeNodePtr tree,
                                               std::shared_ptr<const MultiWindowDragInfo> dragInfo,
                                               MultiWindowTreeNodePtr fullScreen,
                                               std::vector<MultiWindowTreeNodePtr> tray)
{
    tree->cleanUpContainersRecursively();
    emit(MultiWindowLayoutControllerState{std::move(tree), std::move(dragInfo),
                                          std::move(fullScreen), std::move(tray)});
}

MultiWindowTreeNodePtr
MultiWindowLayoutControllerCubit::nodeByElementId(const MultiWindowElementId &id) const
{
    return state().elements->findByElementId(id);
}

bool MultiWindowLayoutControllerCubit::isFullScreen(const MultiWindowElementId &id) const
{
    const auto &node = state().fullScreenNode;
    return node && node->value()->elementId() == id;
}

void MultiWindowLayoutControllerCubit::addWindow(const MultiWindowElementDefinitionPtr &window)
{
    if (!window || !window->hasContent())
        throw std::invalid_argument("Window must be a content definition");
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const auto horizontal = MultiWindowElementOrientation::horizontal;
    if (root->isContainerNode() && root->childCount() == 0 &&
        root->value()->orientation() != horizontal) {
        root = MultiWindowTreeNode::make(
            MultiWindowElementDefinition::container(horizontal, MultiWindowElementSize{}));
    } else if (root->isContentNode() || root->value()->orientation() != horizontal) {
        auto row = MultiWindowTreeNode::make(
            MultiWindowElementDefinition::container(horizontal, MultiWindowElementSize{}));
        row->add(root->cloneRecursively(row));
        root = row;
    }
    const double rate = window->rate();
    for (std::size_t i = 0; i < root->childCount(); ++i)
        root->child(i)->value()->setRate(root->child(i)->rate() * (1 - rate));
    root->add(MultiWindowTreeNode::make(window, root));
    root->balanceOwnChildren();
    publish(root, state().dragInfo, state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::onWindowDragStarted(const MultiWindowElementId &elementId)
{
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const MultiWindowTreeNodePtr node = root->findByElementId(elementId);
    if (!node) {
        telemetry::debugPrintException(
            QStringLiteral("Drag started called but node not found. Element id: ") +
            multiWindowElementIdText(elementId));
        return;
    }
    const MultiWindowTreeNodePtr parent = node->parentNode();
    if (node == root || !parent) {
        core::productionPrint(QStringLiteral("Root window drag not supported"));
        return;
    }
    parent->removeChild(elementId);
    parent->balanceOwnChildren();
    auto drag =
        std::make_shared<const MultiWindowDragInfo>(MultiWindowDragInfo{state().elements, node});
    publish(root, std::move(drag), state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::onWindowDragCancelled()
{
    if (!state().dragInfo)
        return;
    publish(state().dragInfo->elementsBeforeDrag->cloneRecursively(), nullptr,
            state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::dropBeside(const MultiWindowElementId &dragged,
                                                  WindowSide side,
                                                  const MultiWindowElementId &target,
                                                  bool splitHalf)
{
    if (!state().dragInfo) {
        core::productionPrint(QStringLiteral("Window dropped without a drag in progress: ") +
                              multiWindowElementIdText(dragged));
        return;
    }
    const MultiWindowTreeNodePtr draggedNode =
        state().dragInfo->elementsBeforeDrag->findByElementId(dragged);
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const MultiWindowTreeNodePtr targetNode = root->findByElementId(target);
    const MultiWindowTreeNodePtr parent = targetNode ? targetNode->parentNode() : nullptr;
    const auto index = parent ? parent->indexOfChild(targetNode->uid()) : std::nullopt;
    if (!draggedNode || !index) {
        core::productionPrint(QStringLiteral("Window drop target not found: ") +
                              multiWindowElementIdText(target));
        onWindowDragCancelled();
        return;
    }
    const bool leading = isLeading(side);
    if (parent->value()->orientation() == axisOf(side)) {
        const MultiWindowTreeNodePtr copy = draggedNode->cloneRecursively(parent);
        parent->insertChild(leading ? *index : *index + 1, copy);
        if (splitHalf) {
            const double half = targetNode->rate() / 2;
            targetNode->value()->setRate(half);
            copy->value()->setRate(half);
        } else {
            shareEquallyAmongChildren(*parent);
        }
    } else {
        auto split = MultiWindowTreeNode::make(
            MultiWindowElementDefinition::container(axisOf(side), targetNode->value()->size()),
            parent);
        const MultiWindowTreeNodePtr targetCopy = targetNode->cloneRecursively(split);
        const MultiWindowTreeNodePtr draggedCopy = draggedNode->cloneRecursively(split);
        targetCopy->value()->setRate(0.5);
        draggedCopy->value()->setRate(0.5);
        split->add(leading ? draggedCopy : targetCopy);
        split->add(leading ? targetCopy : draggedCopy);
        parent->replaceChildAt(*index, split);
    }
    publish(root, nullptr, state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::onWindowDragCompletedWithSplitHalfPattern(
    const MultiWindowElementId &dragged, WindowSide side, const MultiWindowElementId &target)
{
    dropBeside(dragged, side, target, true);
}

void MultiWindowLayoutControllerCubit::onWindowDragCompletedWithAddToEdgePattern(
    const MultiWindowElementId &dragged, WindowSide side, const MultiWindowElementId &target)
{
    dropBeside(dragged, side, target, false);
}

void MultiWindowLayoutControllerCubit::onWindowDragCompletedWithFullLengthPattern(
    const MultiWindowElementId &dragged, WindowSide side, const MultiWindowElementId &target)
{
    if (!state().dragInfo) {
        core::productionPrint(QStringLiteral("Window dropped without a drag in progress: ") +
                              multiWindowElementIdText(dragged));
        return;
    }
    const MultiWindowTreeNodePtr draggedNode =
        state().dragInfo->elementsBeforeDrag->findByElementId(dragged);
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const MultiWindowTreeNodePtr targetNode = root->findByElementId(target);
    if (!draggedNode || !targetNode) {
        core::productionPrint(QStringLiteral("Window drop target not found: ") +
                              multiWindowElementIdText(target));
        onWindowDragCancelled();
        return;
    }
    const auto axis = axisOf(side);
    const bool leading = isLeading(side);
    if (targetNode == root) {
        if (root->isContentNode() || root->value()->orientation() != axis) {
            auto container = MultiWindowTreeNode::make(
                MultiWindowElementDefinition::container(axis, MultiWindowElementSize{}));
            container->add(root->cloneRecursively(container));
            root = container;
        }
        const MultiWindowTreeNodePtr copy = draggedNode->cloneRecursively(root);
        root->insertChild(leading ? 0 : root->childCount(), copy);
        shareEquallyAmongChildren(*root);
    } else {
        const MultiWindowTreeNodePtr parent = targetNode->parentNode();
        const auto found = parent ? parent->indexOfChild(targetNode->uid()) : std::nullopt;
        const long long index = found ? static_cast<long long>(*found) : -1;
        const long long insertion = leading ? index : index + 1;
        if (!parent || insertion < 0 || insertion > static_cast<long long>(parent->childCount())) {
            telemetry::debugPrintException(
                QStringLiteral("Insertion index is invalid. Target element index: ") +
                QString::number(index) + QStringLiteral(". Side: WindowSide.") + toString(side) +
                QStringLiteral(". Insertion index: ") + QString::number(insertion));
            onWindowDragCancelled();
            return;
        }
        parent->insertChild(static_cast<std::size_t>(insertion),
                            draggedNode->cloneRecursively(parent));
        shareEquallyAmongChildren(*parent);
    }
    publish(root, nullptr, state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::replaceInTree(MultiWindowTreeNodePtr &root,
                                                     const MultiWindowTreeNodePtr &node)
{
    if (root->uid() == node->uid())
        root = node;
    else
        root->replaceChildWithNewData(node);
}

void MultiWindowLayoutControllerCubit::moveToTray(const MultiWindowTreeNodePtr &node)
{
    if (!node)
        return;
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const MultiWindowTreeNodePtr inTree = root->findByUid(node->uid());
    if (!inTree)
        return;
    replaceInTree(root, inTree->copyWith(std::nullopt, node->value()->copyWith(true)));
    auto tray = state().tray;
    tray.push_back(node);
    publish(root, state().dragInfo, state().fullScreenNode, std::move(tray));
}

void MultiWindowLayoutControllerCubit::moveToTrayByElementId(const MultiWindowElementId &elementId)
{
    if (const auto node = nodeByElementId(elementId))
        moveToTray(node);
}

void MultiWindowLayoutControllerCubit::removeFromTray(const MultiWindowTreeNodePtr &node)
{
    if (!node)
        return;
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    if (const MultiWindowTreeNodePtr inTree = root->findByUid(node->uid()))
        replaceInTree(root, inTree->copyWith(std::nullopt, node->value()->copyWith(false)));
    auto tray = state().tray;
    std::erase_if(tray, [&node](const auto &entry) { return entry->uid() == node->uid(); });
    publish(root, state().dragInfo, state().fullScreenNode, std::move(tray));
}

void MultiWindowLayoutControllerCubit::removeFromTrayByElementId(
    const MultiWindowElementId &elementId)
{
    for (const auto &node : state().tray) {
        if (node->value()->elementId() == elementId) {
            removeFromTray(node);
            return;
        }
    }
}

void MultiWindowLayoutControllerCubit::enterFullScreen(const MultiWindowElementId &elementId)
{
    const MultiWindowTreeNodePtr node = nodeByElementId(elementId);
    if (!node)
        return;
    auto next = state();
    next.fullScreenNode = node;
    emit(std::move(next));
}

void MultiWindowLayoutControllerCubit::exitFullScreen()
{
    auto next = state();
    next.fullScreenNode = nullptr;
    emit(std::move(next));
}

void MultiWindowLayoutControllerCubit::resize(const MultiWindowTreeNode &node,
                                              const MultiWindowTreeNode &neighbour,
                                              double parentExtent, double fraction)
{
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    const MultiWindowTreeNodePtr first = root->findByUid(node.uid());
    const MultiWindowTreeNodePtr second = root->findByUid(neighbour.uid());
    const MultiWindowTreeNodePtr parent = first ? first->parentNode() : nullptr;
    if (!first || !second || !parent) {
        core::productionPrint(QStringLiteral("Resize of windows that are not in the layout"));
        return;
    }
    parent->resizeChildren(*first, *second, parentExtent, fraction);
    publish(root, state().dragInfo, state().fullScreenNode, state().tray);
}

void MultiWindowLayoutControllerCubit::equalizeRatesAmong(
    const std::vector<MultiWindowElementId> &elementIds)
{
    if (elementIds.empty() || !needsEqualizing(*state().elements, elementIds))
        return;
    MultiWindowTreeNodePtr root = state().elements->cloneRecursively();
    equalize(*root, elementIds);
    publish(root, state().dragInfo, state().fullScreenNode, state().tray);
}

} // namespace kestrum::common
