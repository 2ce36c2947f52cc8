#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"

#include <QString>

#include <stdexcept>
#include <unordered_set>

namespace kestrum::common {

namespace {

FrameNavigationStrategyType kindOf(const FramesNavigationStrategy &strategy)
{
    if (std::holds_alternative<RelativeLockFramesNavigationStrategy>(strategy))
        return FrameNavigationStrategyType::relative;
    if (std::holds_alternative<AbsoluteLockFramesNavigationStrategy>(strategy))
        return FrameNavigationStrategyType::absolute;
    return FrameNavigationStrategyType::reset;
}

} // namespace

FrameSelectionAndVisibilityControllerCubit::FrameSelectionAndVisibilityControllerCubit(
    const std::vector<LidarFrameKey> &initialLoadedFrameKeys, IndicesInclusiveRange indicesRange,
    QObject *parent)
    : Cubit(createInitialState(initialLoadedFrameKeys, indicesRange), parent)
{}

FrameSelectionAndVisibilityControllerState
FrameSelectionAndVisibilityControllerCubit::createInitialState(
    const std::vector<LidarFrameKey> &initialLoadedFrameKeys, IndicesInclusiveRange range)
{
    List list(range, FrameVisibility::frameNotLoaded);
    for (const LidarFrameKey &key : initialLoadedFrameKeys) {
        if (list.containsIndex(key.index))
            list.setAtFrameKey(key, FrameVisibility::visible);
    }
    return {LidarFrameVisibilityControllerState(std::move(list)), SelectedFrameState(),
            ResetOthersFramesNavigationStrategy{}, false};
}

int FrameSelectionAndVisibilityControllerCubit::timelineIndexForSequenceIndex(
    int sequenceIndex) const
{
    return SelectedFrameState::timelineIndexForSequenceIndex(
        state().selectedFrameState.lidarSequence().get(), sequenceIndex);
}

void FrameSelectionAndVisibilityControllerCubit::applyStrategy(List &list, int baseTimelineIndex,
                                                               std::optional<int> except) const
{
    const FramesNavigationStrategy &strategy = state().strategy;
    std::unordered_set<int> visibleSequenceIndices;
    if (const auto *relative = std::get_if<RelativeLockFramesNavigationStrategy>(&strategy)) {
        // The shifted offsets, turned once into the sequence indices of the frames there.
        const LidarSequence *sequence = state().selectedFrameState.lidarSequence().get();
        if (sequence) {
            for (const int offset : relative->visibleFramesTimelineOffsets) {
                const int timelineIndex = baseTimelineIndex + offset;
                if (timelineIndex >= 0 &&
                    timelineIndex < static_cast<int>(sequence->frames().size()))
                    visibleSequenceIndices.insert(
                        sequence->frames()[static_cast<std::size_t>(timelineIndex)].frameKey.index);
            }
        }
    } else if (const auto *absolute =
                   std::get_if<AbsoluteLockFramesNavigationStrategy>(&strategy)) {
        visibleSequenceIndices.insert(absolute->visibleFramesSequenceIndices.begin(),
                                      absolute->visibleFramesSequenceIndices.end());
    }
    const List source = list;
    source.forEach([&](int sequenceIndex, FrameVisibility visibility) {
        if (visibility == FrameVisibility::frameNotLoaded || (except && *except == sequenceIndex))
            return;
        list.setAtFrameIndex(sequenceIndex, visibleSequenceIndices.contains(sequenceIndex)
                                                ? FrameVisibility::visible
                                                : FrameVisibility::hidden);
    });
}

void FrameSelectionAndVisibilityControllerCubit::goToFrame(
    const LidarFrame &frame, std::optional<int> currentFrameIndexInTimelineForOptimization)
{
    const auto &selected = state().selectedFrameState.frame();
    if (selected && selected->frameKey.index == frame.frameKey.index)
        return;
    const int base = currentFrameIndexInTimelineForOptimization
                         ? *currentFrameIndexInTimelineForOptimization
                         : timelineIndexForSequenceIndex(frame.frameKey.index);
    auto next = state();
    next.selectedFrameState =
        state().selectedFrameState.copyWith(std::optional<LidarFrame>(frame), std::nullopt, base);
    if (!state().isMapMode) {
        List list = state().frameVisibilityState.list();
        applyStrategy(list, base, frame.frameKey.index);
        if (list.containsIndex(frame.frameKey.index))
            list.setAtFrameKey(frame.frameKey, FrameVisibility::visible);
        next.frameVisibilityState = LidarFrameVisibilityControllerState(std::move(list));
    }
    emit(std::move(next));
}

void FrameSelectionAndVisibilityControllerCubit::goToFrameAtTimelineIndex(int timelineIndex)
{
    const LidarSequence *sequence = state().selectedFrameState.lidarSequence().get();
    if (!sequence || timelineIndex < 0 ||
        timelineIndex >= static_cast<int>(sequence->frames().size()) ||
        state().selectedFrameState.currentFrameIndexInTimeline() == timelineIndex) {
        return;
    }
    goToFrame(sequence->frames()[static_cast<std::size_t>(timelineIndex)], timelineIndex);
}

void FrameSelectionAndVisibilityControllerCubit::goToFrameWithKey(const LidarFrameKey &key)
{
    if (state().selectedFrameState.lidarSequence())
        goToFrameAtTimelineIndex(timelineIndexForSequenceIndex(key.index));
}

void FrameSelectionAndVisibilityControllerCubit::goToFrameWithIndexInSequence(int sequenceIndex)
{
    const int timelineIndex = timelineIndexForSequenceIndex(sequenceIndex);
    if (timelineIndex >= 0)
        goToFrameAtTimelineIndex(timelineIndex);
}

void FrameSelectionAndVisibilityControllerCubit::goToNextFrame()
{
    if (const auto current = state().selectedFrameState.currentFrameIndexInTimeline())
        goToFrameAtTimelineIndex(*current + 1);
}

void FrameSelectionAndVisibilityControllerCubit::goToPreviousFrame()
{
    if (const auto current = state().selectedFrameState.currentFrameIndexInTimeline())
        goToFrameAtTimelineIndex(*current - 1);
}

void FrameSelectionAndVisibilityControllerCubit::goToFirstFrame()
{
    if (state().selectedFrameState.lidarSequence())
        goToFrameAtTimelineIndex(0);
}

void FrameSelectionAndVisibilityControllerCubit::goToLastFrame()
{
    if (const auto &sequence = state().selectedFrameState.lidarSequence())
        goToFrameAtTimelineIndex(static_cast<int>(sequence->frames().size()) - 1);
}

void FrameSelectionAndVisibilityControllerCubit::clear()
{
    auto next = state();
    next.selectedFrameState =
        SelectedFrameState(std::nullopt, state().selectedFrameState.lidarSequence());
    emit(std::move(next));
}

FramesNavigationStrategy
FrameSelectionAndVisibilityControllerCubit::createStrategy(FrameNavigationStrategyType kind,
                                                           const List &list) const
{
    const auto &selected = state().selectedFrameState.frame();
    switch (kind) {
    case FrameNavigationStrategyType::reset:
        return ResetOthersFramesNavigationStrategy{};
    case FrameNavigationStrategyType::relative: {
        const int anchor = selected ? timelineIndexForSequenceIndex(selected->frameKey.index) : -1;
        RelativeLockFramesNavigationStrategy strategy;
        if (anchor >= 0) {
            list.forEach([&](int sequenceIndex, FrameVisibility visibility) {
                if (visibility == FrameVisibility::visible)
                    strategy.visibleFramesTimelineOffsets.push_back(
                        timelineIndexForSequenceIndex(sequenceIndex) - anchor);
            });
        }
        return strategy;
    }
    case FrameNavigationStrategyType::absolute: {
        AbsoluteLockFramesNavigationStrategy strategy;
        list.forEach([&](int sequenceIndex, FrameVisibility visibility) {
            if (visibility == FrameVisibility::visible &&
                !(selected && selected->frameKey.index == sequenceIndex))
                strategy.visibleFramesSequenceIndices.push_back(sequenceIndex);
        });
        return strategy;
    }
    }
    throw std::invalid_argument(
        QStringLiteral("Strategy option is not supported: %1").arg(toString(kind)).toStdString());
}

FramesNavigationStrategy
FrameSelectionAndVisibilityControllerCubit::syncStrategy(const List &list) const
{
    return createStrategy(kindOf(state().strategy), list);
}

void FrameSelectionAndVisibilityControllerCubit::setVisibilityOf(const LidarFrameKey &key,
                                                                 FrameVisibility visibility,
                                                                 bool mapModeOff)
{
    if (!state().frameVisibilityState.list().containsIndex(key.index))
        return;
    List list = state().frameVisibilityState.list();
    list.setAtFrameKey(key, visibility);
    auto next = state();
    next.strategy = syncStrategy(list);
    next.frameVisibilityState = LidarFrameVisibilityControllerState(std::move(list));
    if (mapModeOff)
        next.isMapMode = false;
    emit(std::move(next));
}

void FrameSelectionAndVisibilityControllerCubit::hideFrame(const LidarFrameKey &key)
{
    setVisibilityOf(key, FrameVisibility::hidden, true);
}

void FrameSelectionAndVisibilityControllerCubit::showFrame(const LidarFrameKey &key)
{
    setVisibilityOf(key, FrameVisibility::visible, false);
}

void FrameSelectionAndVisibilityControllerCubit::showAllFrames()
{
    List list = state().frameVisibilityState.list();
    for (const int index : state().frameVisibilityState.hiddenFramesSequenceIndices())
        list.setAtFrameIndex(index, FrameVisibility::visible);
    auto next = state();
    next.strategy = syncStrategy(list);
    next.frameVisibilityState = LidarFrameVisibilityControllerState(std::move(list));
    emit(std::move(next));
}

void FrameSelectionAndVisibilityControllerCubit::toggleMapMode()
{
    auto next = state();
    List list = state().frameVisibilityState.list();
    if (!state().isMapMode) {
        for (const int index : state().frameVisibilityState.hiddenFramesSequenceIndices())
            list.setAtFrameIndex(index, FrameVisibility::visible);
        next.isMapMode = true;
    } else {
        const auto &selected = state().selectedFrameState.frame();
        const std::optional<int> selectedIndex =
            selected ? std::optional<int>(selected->frameKey.index) : std::nullopt;
        const int base =
            selected ? state().selectedFrameState.currentFrameIndexInTimeline().value_or(-1) : -1;
        applyStrategy(list, base, selectedIndex);
        if (selectedIndex && list.containsIndex(*selectedIndex) &&
            list.getAtFrameIndex(*selectedIndex) != FrameVisibility::frameNotLoaded) {
            list.setAtFrameIndex(*selectedIndex, FrameVisibility::visible);
        }
        next.strategy = syncStrategy(list);
        next.isMapMode = false;
    }
    next.frameVisibilityState = LidarFrameVisibilityControllerState(std::move(list));
    emit(std::move(next));
}

void FrameSelectionAndVisibilityControllerCubit::onLoadedFramesChanged(
    std::shared_ptr<const LidarSequence> sequence,
    const std::optional<LidarFrameKey> &selectedFrameKey)
{
    List list = state().frameVisibilityState.list();
    if (sequence) {
        for (const LidarFrame &frame : sequence->frames()) {
            if (!list.containsIndex(frame.frameKey.index) ||
                list.getAtFrameKey(frame.frameKey) != FrameVisibility::frameNotLoaded) {
                continue;
            }
            const bool visible =
                state().isMapMode || !selectedFrameKey || frame.frameKey == *selectedFrameKey;
            list.setAtFrameKey(frame.frameKey,
                               visible ? FrameVisibility::visible : FrameVisibility::hidden);
        }
    }
    auto next = state();
    // Re-synchronised while the state still holds the previous sequence and selection.
    next.strategy = syncStrategy(list);
    next.frameVisibilityState = LidarFrameVisibilityControllerState(std::move(list));
    next.selectedFrameState =
        state().selectedFrameState.copyWith(std::nullopt, std::move(sequence));
    emit(std::move(next));
}

void FrameSelectionAndVisibilityControllerCubit::setStrategy(FrameNavigationStrategyType kind)
{
    auto next = state();
    next.strategy = createStrategy(kind, state().frameVisibilityState.list());
    emit(std::move(next));
}

} // namespace kestrum::common
