#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"

#include <algorithm>

namespace annotation_editor {

namespace {

bool segmentationMapHasHidden(const SegmentationCategoryVisibilityMap &map)
{
    return std::any_of(map.begin(), map.end(), [](const auto &entry) {
        return entry.second == SegmentationCategoryVisibility::hidden;
    });
}

} // namespace

SegmentationCategoriesVisibilityCubit::SegmentationCategoriesVisibilityCubit(
    SegmentationCategoryVisibilityMap visibility, QObject *parent)
    : Cubit(SegmentationCategoriesVisibilityState{visibility, segmentationMapHasHidden(visibility)},
            parent)
{}

void SegmentationCategoriesVisibilityCubit::toggleCategoryVisibility(int category)
{
    auto map = state().visibilityByCategory;
    for (auto &[code, visibility] : map) {
        if (code == category)
            visibility = visibility == SegmentationCategoryVisibility::visible
                             ? SegmentationCategoryVisibility::hidden
                             : SegmentationCategoryVisibility::visible;
    }
    const bool hasHidden = segmentationMapHasHidden(map);
    emit(state().copyWith(std::move(map), hasHidden));
}

void SegmentationCategoriesVisibilityCubit::isolateCategory(int category)
{
    auto map = state().visibilityByCategory;
    for (auto &[code, visibility] : map)
        visibility = code == category ? SegmentationCategoryVisibility::visible
                                      : SegmentationCategoryVisibility::hidden;
    emit(state().copyWith(std::move(map), true));
}

void SegmentationCategoriesVisibilityCubit::clearHiddenCategories()
{
    auto map = state().visibilityByCategory;
    for (auto &entry : map)
        entry.second = SegmentationCategoryVisibility::visible;
    emit(state().copyWith(std::move(map), false));
}

} // namespace annotation_editor
