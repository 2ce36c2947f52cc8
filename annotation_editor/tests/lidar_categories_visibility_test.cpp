// The two holders of segmented point visibility: categories and instances.

#include "annotation_editor/lidar/categories_visibility/instance_visibility_cubit.h"
#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>

using namespace annotation_editor;

namespace {

constexpr auto kCategoryShown = SegmentationCategoryVisibility::visible;
constexpr auto kCategoryHidden = SegmentationCategoryVisibility::hidden;

} // namespace

TEST(SegmentationCategoriesVisibilityCubit, OperationsKeepTheMapOrderAndTheHiddenFlag)
{
    const SegmentationCategoryVisibilityMap three{
        {0, kCategoryShown}, {7, kCategoryHidden}, {2, kCategoryShown}};
    struct Case
    {
        const char *name;
        SegmentationCategoryVisibilityMap start;
        std::function<void(SegmentationCategoriesVisibilityCubit &)> apply;
        SegmentationCategoryVisibilityMap map;
        bool hasHidden;
    };
    const Case cases[] = {
        {"created with a hidden entry", three, [](auto &) {}, three, true},
        {"toggling the last hidden category",
         three,
         [](auto &c) { c.toggleCategoryVisibility(7); },
         {{0, kCategoryShown}, {7, kCategoryShown}, {2, kCategoryShown}},
         false},
        {"toggling a visible category",
         three,
         [](auto &c) { c.toggleCategoryVisibility(2); },
         {{0, kCategoryShown}, {7, kCategoryHidden}, {2, kCategoryHidden}},
         true},
        {"isolating",
         three,
         [](auto &c) { c.isolateCategory(7); },
         {{0, kCategoryHidden}, {7, kCategoryShown}, {2, kCategoryHidden}},
         true},
        {"isolating the only category",
         {{4, kCategoryShown}},
         [](auto &c) { c.isolateCategory(4); },
         {{4, kCategoryShown}},
         true},
        {"isolating an unknown code",
         three,
         [](auto &c) { c.isolateCategory(9); },
         {{0, kCategoryHidden}, {7, kCategoryHidden}, {2, kCategoryHidden}},
         true},
        {"clearing",
         three,
         [](auto &c) { c.clearHiddenCategories(); },
         {{0, kCategoryShown}, {7, kCategoryShown}, {2, kCategoryShown}},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SegmentationCategoriesVisibilityCubit cubit(c.start);
        c.apply(cubit);
        EXPECT_EQ(cubit.state().visibilityByCategory, c.map);
        EXPECT_EQ(cubit.state().hasHidden, c.hasHidden);
    }
}

TEST(InstanceVisibilityCubit, IsolateReplacesTheHiddenSetAndToggleFlips)
{
    InstanceVisibilityCubit cubit;
    cubit.toggleInstanceVisibility(40);
    cubit.toggleInstanceVisibility(41);
    cubit.toggleInstanceVisibility(40);
    EXPECT_EQ(cubit.state().hiddenInstanceIds, std::set<int>{41});

    cubit.isolateInstance(5, {3, 5, 7});
    EXPECT_EQ(cubit.state().hiddenInstanceIds, (std::set<int>{3, 7}))
        << "41, hidden in another category, is shown again";
    EXPECT_TRUE(cubit.state().isHidden(3));
    EXPECT_FALSE(cubit.state().isHidden(5));

    cubit.isolateInstance(8, {3, 5, 7});
    EXPECT_EQ(cubit.state().hiddenInstanceIds, (std::set<int>{3, 5, 7}));
    cubit.showAllInstances();
    EXPECT_TRUE(cubit.state().hiddenInstanceIds.empty());
}

TEST(InstanceVisibilityCubit, PublishesEveryOperationEvenInQuickSuccession)
{
    InstanceVisibilityCubit cubit;
    QObject context;
    std::vector<std::set<int>> published;
    cubit.listen(&context, [&published](const InstanceVisibilityState &state) {
        published.push_back(state.hiddenInstanceIds);
    });
    cubit.toggleInstanceVisibility(1);
    cubit.toggleInstanceVisibility(2);
    cubit.showAllInstances();
    cubit.showAllInstances();
    QCoreApplication::processEvents();
    EXPECT_EQ(published, (std::vector<std::set<int>>{{1}, {1, 2}, {}, {}}));
}
