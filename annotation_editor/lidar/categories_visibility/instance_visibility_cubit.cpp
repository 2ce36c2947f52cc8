#include "annotation_editor/lidar/categories_visibility/instance_visibility_cubit.h"

namespace annotation_editor {

InstanceVisibilityCubit::InstanceVisibilityCubit(QObject *parent)
    : Cubit(InstanceVisibilityState{}, parent)
{}

void InstanceVisibilityCubit::publishHidden(std::set<int> hidden)
{
    emit(InstanceVisibilityState{std::move(hidden), state().change + 1});
}

void InstanceVisibilityCubit::toggleInstanceVisibility(int instanceId)
{
    auto hidden = state().hiddenInstanceIds;
    if (!hidden.erase(instanceId))
        hidden.insert(instanceId);
    publishHidden(std::move(hidden));
}

void InstanceVisibilityCubit::isolateInstance(int instanceId, const std::vector<int> &instanceIds)
{
    std::set<int> hidden(instanceIds.begin(), instanceIds.end());
    hidden.erase(instanceId);
    publishHidden(std::move(hidden));
}

void InstanceVisibilityCubit::showAllInstances()
{
    publishHidden({});
}

} // namespace annotation_editor
