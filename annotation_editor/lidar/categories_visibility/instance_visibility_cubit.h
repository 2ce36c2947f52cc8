#pragma once

#include "kestrum_core/state/cubit.h"

#include <cstdint>
#include <set>
#include <vector>

namespace annotation_editor {

struct InstanceVisibilityState
{
    std::set<int> hiddenInstanceIds;
    // Raised by every operation. States compare by it alone, so every operation publishes,
    // even one that leaves the hidden set as it was, and two quick changes are both published.
    std::uint64_t change = 0;

    [[nodiscard]] bool isHidden(int instanceId) const
    {
        return hiddenInstanceIds.contains(instanceId);
    }

    bool operator==(const InstanceVisibilityState &other) const { return change == other.change; }
};

// The instance ids whose points the point cloud hides. It only keeps the set; the sequence
// viewer hands every new state to the point-cloud manager.
class InstanceVisibilityCubit final : public kestrum::core::Cubit<InstanceVisibilityState>
{
    Q_OBJECT

public:
    explicit InstanceVisibilityCubit(QObject *parent = nullptr);

    void toggleInstanceVisibility(int instanceId);
    // Hides the listed instances except the given one (the caller lists the instances of its
    // category) and shows every other: the hidden set is replaced, not extended.
    void isolateInstance(int instanceId, const std::vector<int> &instanceIds);
    void showAllInstances();

private:
    void publishHidden(std::set<int> hidden);
};

} // namespace annotation_editor
