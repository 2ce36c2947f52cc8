#pragma once

#include "annotation_editor/lidar/cuboid_grouping/cuboid_grouping.h"

#include "kestrum_core/state/cubit.h"

namespace annotation_editor {

class CuboidAnnotationsMeshManager;

struct CuboidGroupingState
{
    CuboidGroupMode groupMode = CuboidGroupByLabel{};
    std::vector<CuboidGroup> groups;
    QSet<QString> expandedGroupKeys;
    QSet<QUuid> hiddenCuboidUids;

    [[nodiscard]] bool hasHiddenCuboids() const { return !hiddenCuboidUids.isEmpty(); }

    bool operator==(const CuboidGroupingState &) const = default;
};

// The grouping of the side panel's cuboid list, with its group actions. The cuboid manager
// owns the real visibility of cuboids: group actions are carried out there, and the holder then
// takes the manager's hidden set over.
class CuboidGroupingCubit final : public kestrum::core::Cubit<CuboidGroupingState>
{
    Q_OBJECT

public:
    // The manager must outlive the holder.
    explicit CuboidGroupingCubit(CuboidAnnotationsMeshManager &manager, QObject *parent = nullptr);

    void updateCuboids(std::vector<LidarCuboidTrack> cuboids);
    // Regroups only when the set's members differ from the current ones.
    void updateHiddenCuboidUids(const QSet<QUuid> &hiddenCuboidUids);
    // Collapses every group.
    void changeGroupMode(const CuboidGroupMode &mode);
    void toggleGroupExpanded(const QString &groupKey);
    // A group with any hidden cuboid is shown whole; a fully visible one is hidden whole.
    void toggleGroupVisibility(const QString &groupKey);
    void isolateGroup(const QString &groupKey);
    void showAll();

private:
    [[nodiscard]] const CuboidGroup *groupOf(const QString &groupKey) const;
    void regroup();
    void syncHiddenUids();

    CuboidAnnotationsMeshManager &m_manager;
    std::vector<LidarCuboidTrack> m_cuboids;
};

} // namespace annotation_editor
