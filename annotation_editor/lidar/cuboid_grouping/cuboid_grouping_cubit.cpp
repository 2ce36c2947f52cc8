#include "annotation_editor/lidar/cuboid_grouping/cuboid_grouping_cubit.h"

#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"

namespace annotation_editor {

CuboidGroupingCubit::CuboidGroupingCubit(CuboidAnnotationsMeshManager &manager, QObject *parent)
    : Cubit(CuboidGroupingState{}, parent), m_manager(manager)
{}

void CuboidGroupingCubit::updateCuboids(std::vector<LidarCuboidTrack> cuboids)
{
    m_cuboids = std::move(cuboids);
    regroup();
}

void CuboidGroupingCubit::updateHiddenCuboidUids(const QSet<QUuid> &hiddenCuboidUids)
{
    if (hiddenCuboidUids == state().hiddenCuboidUids)
        return;
    auto next = state();
    next.hiddenCuboidUids = hiddenCuboidUids;
    next.groups = groupCuboids(m_cuboids, next.hiddenCuboidUids, next.groupMode);
    emit(std::move(next));
}

void CuboidGroupingCubit::changeGroupMode(const CuboidGroupMode &mode)
{
    auto next = state();
    next.groupMode = mode;
    next.expandedGroupKeys.clear();
    emit(std::move(next));
    regroup();
}

void CuboidGroupingCubit::toggleGroupExpanded(const QString &groupKey)
{
    auto next = state();
    if (!next.expandedGroupKeys.remove(groupKey))
        next.expandedGroupKeys.insert(groupKey);
    emit(std::move(next));
}

void CuboidGroupingCubit::toggleGroupVisibility(const QString &groupKey)
{
    const auto *group = groupOf(groupKey);
    if (!group)
        return;
    const bool hide = group->hiddenCount == 0;
    // The manager's calls below change no holder state, so the group stays valid.
    const auto cuboids = group->cuboids;
    for (const auto &cuboid : cuboids) {
        if (const auto uid = cuboid.trackingUid())
            m_manager.changeCuboidVisibility(*uid, !hide);
    }
    syncHiddenUids();
}

void CuboidGroupingCubit::isolateGroup(const QString &groupKey)
{
    const auto *group = groupOf(groupKey);
    if (!group)
        return;
    QSet<QUuid> uids;
    for (const auto &cuboid : group->cuboids) {
        if (const auto uid = cuboid.trackingUid())
            uids.insert(*uid);
    }
    m_manager.setGroupIsolation(uids);
    syncHiddenUids();
}

void CuboidGroupingCubit::showAll()
{
    m_manager.showAllCuboids();
    syncHiddenUids();
}

const CuboidGroup *CuboidGroupingCubit::groupOf(const QString &groupKey) const
{
    for (const auto &group : state().groups) {
        if (group.key == groupKey)
            return &group;
    }
    return nullptr;
}

void CuboidGroupingCubit::regroup()
{
    auto next = state();
    next.groups = groupCuboids(m_cuboids, next.hiddenCuboidUids, next.groupMode);
    emit(std::move(next));
}

void CuboidGroupingCubit::syncHiddenUids()
{
    auto next = state();
    next.hiddenCuboidUids = m_manager.hiddenCuboidUids();
    next.groups = groupCuboids(m_cuboids, next.hiddenCuboidUids, next.groupMode);
    emit(std::move(next));
}

} // namespace annotation_editor
