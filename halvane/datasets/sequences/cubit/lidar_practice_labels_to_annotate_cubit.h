#pragma once

#include "halvane/datasets/sequences/models/sequence_known_label.h"

#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"
#include "kestrum_core/state/cubit.h"

#include <algorithm>
#include <vector>

namespace halvane::sequences {

struct LidarPracticeLabelsToAnnotateState
{
    std::vector<SequenceKnownLabel> labels;

    bool operator==(const LidarPracticeLabelsToAnnotateState &) const = default;
};

// The labels a lidar practice task asks to annotate: the known labels whose category is shown.
class LidarPracticeLabelsToAnnotateCubit final
    : public kestrum::core::Cubit<LidarPracticeLabelsToAnnotateState>
{
public:
    explicit LidarPracticeLabelsToAnnotateCubit(QObject *parent = nullptr)
        : Cubit(LidarPracticeLabelsToAnnotateState{}, parent)
    {}

    // Keeps, in order, the labels whose code maps to visible; codes missing from the map are
    // dropped.
    void onLabelsVisibilityChanged(
        const annotation_editor::SegmentationCategoryVisibilityMap &visibility,
        const std::vector<SequenceKnownLabel> &knownLabels)
    {
        LidarPracticeLabelsToAnnotateState next;
        for (const SequenceKnownLabel &label : knownLabels) {
            const auto found =
                std::find_if(visibility.begin(), visibility.end(),
                             [&label](const auto &entry) { return entry.first == label.code; });
            if (found != visibility.end() &&
                found->second == annotation_editor::SegmentationCategoryVisibility::visible)
                next.labels.push_back(label);
        }
        emit(std::move(next));
    }
};

} // namespace halvane::sequences
