#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"

#include "annotation_editor/editor/uid_generator.h"
#include "platform/console/console_print.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

namespace {

QString newBarrierId()
{
    return UidGenerator::getUid();
}

DistanceFromEgoRulerCubitState initialRulerState()
{
    DistanceFromEgoRulerCubitState state;
    state.barriers.push_back({newBarrierId(), DistanceFromEgoRulerCubitState::kDefaultDistance,
                              false, DistanceFromEgoRulerCubit::kBarrierPalette[0]});
    return state;
}

} // namespace

std::optional<double> DistanceFromEgoRulerCubitState::effectiveFilterDistance() const
{
    std::optional<double> largest;
    for (const auto &barrier : barriers) {
        if (barrier.enabled && (!largest || barrier.distance > *largest))
            largest = barrier.distance;
    }
    return largest;
}

DistanceFromEgoRulerCubit::DistanceFromEgoRulerCubit(QObject *parent)
    : Cubit(initialRulerState(), parent)
{}

void DistanceFromEgoRulerCubit::toggleShowPointsOutside()
{
    auto next = state();
    next.showPointsOutside = !next.showPointsOutside;
    emit(std::move(next));
}

void DistanceFromEgoRulerCubit::toggleBarrierEnabled()
{
    setBarrierEnabled(!state().globalBarriersEnabled);
}

void DistanceFromEgoRulerCubit::setBarrierEnabled(bool enabled)
{
    auto next = state();
    next.globalBarriersEnabled = enabled;
    emit(std::move(next));
}

void DistanceFromEgoRulerCubit::addBarrier(double distance)
{
    // NaN would break the distance order (and std::sort's contract).
    if (!std::isfinite(distance) || distance <= 0) {
        platform::debugPrint(
            QStringLiteral("DistanceFromEgoRulerCubit: refused barrier distance ") +
            QString::number(distance));
        return;
    }
    if (findBarrierByDistance(distance))
        return;
    auto next = state();
    const std::size_t paletteIndex = next.barriers.size() % std::size(kBarrierPalette);
    next.barriers.push_back({newBarrierId(), distance, true, kBarrierPalette[paletteIndex]});
    std::stable_sort(
        next.barriers.begin(), next.barriers.end(),
        [](const DistanceBarrier &a, const DistanceBarrier &b) { return a.distance < b.distance; });
    emit(std::move(next));
}

void DistanceFromEgoRulerCubit::removeBarrier(const QString &id)
{
    auto next = state();
    std::erase_if(next.barriers,
                  [&id](const DistanceBarrier &barrier) { return barrier.id == id; });
    emit(std::move(next));
}

void DistanceFromEgoRulerCubit::toggleBarrierEnabledById(const QString &id)
{
    auto next = state();
    for (auto &barrier : next.barriers) {
        if (barrier.id == id)
            barrier.enabled = !barrier.enabled;
    }
    emit(std::move(next));
}

std::optional<DistanceBarrier>
DistanceFromEgoRulerCubit::findBarrierByDistance(double distance) const
{
    for (const auto &barrier : state().barriers) {
        if (barrier.distance == distance)
            return barrier;
    }
    return std::nullopt;
}

void DistanceFromEgoRulerCubit::toggleOrAddBarrier(double distance)
{
    if (const auto barrier = findBarrierByDistance(distance))
        toggleBarrierEnabledById(barrier->id);
    else
        addBarrier(distance);
}

} // namespace annotation_editor
