#pragma once

#include "kestrum_core/state/cubit.h"

#include <utility>
#include <vector>

namespace annotation_editor {

enum class SegmentationCategoryVisibility { visible, hidden };

// Visibility by category code, in the order of the sequence's known labels.
using SegmentationCategoryVisibilityMap =
    std::vector<std::pair<int, SegmentationCategoryVisibility>>;

struct SegmentationCategoriesVisibilityState
{
    SegmentationCategoryVisibilityMap visibilityByCategory;
    // Whether some category is hidden, as the operations keep it (isolating always sets it).
    bool hasHidden = false;

    [[nodiscard]] SegmentationCategoriesVisibilityState
    copyWith(SegmentationCategoryVisibilityMap map, bool newHasHidden) const
    {
        return {std::move(map), newHasHidden};
    }

    bool operator==(const SegmentationCategoriesVisibilityState &) const = default;
};

// Which segmentation categories the point cloud shows. It only keeps the map; the sequence
// viewer applies every new state to the point-cloud manager.
class SegmentationCategoriesVisibilityCubit final
    : public kestrum::core::Cubit<SegmentationCategoriesVisibilityState>
{
    Q_OBJECT

public:
    explicit SegmentationCategoriesVisibilityCubit(SegmentationCategoryVisibilityMap visibility,
                                                   QObject *parent = nullptr);

    // Flips the entry of a known category; a code that is no key changes nothing in the map.
    void toggleCategoryVisibility(int category);
    // The category visible, every other one hidden (a code that is no key hides them all).
    void isolateCategory(int category);
    void clearHiddenCategories();
};

} // namespace annotation_editor
