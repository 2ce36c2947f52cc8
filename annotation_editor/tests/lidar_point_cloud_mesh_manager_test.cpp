// The point-cloud manager without a GPU: which points each visibility input hides, when a
// recomputation runs, and what reaches objects created later.

#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/lidar/categories_visibility/segmentation_category_visibility_change_applier.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/tests/lidar_point_cloud_test_support.h"
#include "scene/materials/material.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace point_cloud_testing;
using kestrum::common::LidarFrameKey;

namespace {

const LidarFrameKey kManagerFrame0{QStringLiteral("f0"), 0};
const LidarFrameKey kManagerFrame1{QStringLiteral("f1"), 1};

// Two loaded frames: f0 with six points, f1 with four; the manager covers frames 0..2.
class PointCloudManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer0 = makePointsLayer("f0", 0, std::vector<Point>(6, Point{1, 0, 0}));
        layer1 = makePointsLayer("f1", 1, std::vector<Point>(4, Point{1, 0, 0}));
        controller.showLayersAndNotify({layer0, layer1}, true);
    }

    std::unique_ptr<LidarDataMeshManager> makeManager(LidarDataMeshManager::Options options = {})
    {
        return std::make_unique<LidarDataMeshManager>(
            DistanceFromEgoRulerCubitState{}, kestrum::common::IndicesInclusiveRange{0, 2},
            controller, kManagerFrame0, std::move(options));
    }

    // Labels 0..5 and instance ids 10..15 for f0; f1 all category 3, instance 7.
    std::map<LidarFrameKey, kestrum::common::ListBasedSegmentationData> labels()
    {
        return {{kManagerFrame0, makeSegmentation({0, 1, 2, 3, 4, 5}, {10, 11, 12, 13, 14, 15})},
                {kManagerFrame1, makeSegmentation({3, 3, 3, 3}, {7, 7, 7, 7})}};
    }

    QString bits(LidarDataMeshManager &manager, const QString &key)
    {
        return bitsOf(*manager.objectOf(key));
    }

    VisiblePointsController controller;
    FramePointsLayerPtr layer0;
    FramePointsLayerPtr layer1;
};

} // namespace

TEST_F(PointCloudManagerTest, EachVisibilityInputHidesItsPoints)
{
    struct Case
    {
        const char *name;
        std::function<void(LidarDataMeshManager &)> apply;
        QString frame0;
        QString frame1;
    };
    const FigurePointsFilterPtr figure = std::make_shared<FigurePointsFilter>(
        FigurePointsFilter{{{kManagerFrame0, {2, 2, 2, 2, 2, 2}, {0, 9, 0, 9, 0, 9}}}, 2, 9});
    const Case cases[] = {
        {"hidden category",
         [](auto &m) {
             m.onCategoriesVisibilityChanged({{3, SegmentationCategoryVisibility::hidden}});
         },
         "000100", "1111"},
        {"hidden instances",
         [](auto &m) {
             m.onHiddenInstancesChanged({11, 15});
         },
         "010001", "0000"},
        {"show-only points, unsorted with a duplicate",
         [](auto &m) {
             m.setShowOnlyPointsConfig(ShowOnlyPointsConfig{{{kManagerFrame0, {4, 1, 4}}}});
         },
         "101101", "1111"},
        // A frame without an entry, or with an empty list, holds no chunk points.
        {"chunk without an entry for f1",
         [](auto &m) {
             m.setShowPointsInChunkConfig(ShowPointsInChunkConfig{{{kManagerFrame0, {0, 5}}}});
         },
         "011110", "1111"},
        {"chunk with an empty list",
         [](auto &m) {
             m.setShowPointsInChunkConfig(
                 ShowPointsInChunkConfig{{{kManagerFrame0, {}}, {kManagerFrame1, {0, 1, 2, 3}}}});
         },
         "111111", "0000"},
        {"show-only points and chunk together",
         [](auto &m) {
             m.setShowOnlyPointsConfig(ShowOnlyPointsConfig{{{kManagerFrame0, {2, 0, 1}}}});
             m.setShowPointsInChunkConfig(
                 ShowPointsInChunkConfig{{{kManagerFrame0, {5, 1, 3, 2}}}});
         },
         "100111", "1111"},
        // A frame the figure does not cover holds none of its points.
        {"figure filter", [&figure](auto &m) { m.hidePointsOutsideOfFigure(figure); }, "101010",
         "1111"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = makeManager();
        (void)manager->createInitialScene({});
        manager->onLabelsChanged(labels());
        c.apply(*manager);
        EXPECT_EQ(bits(*manager, "f0"), c.frame0);
        EXPECT_EQ(bits(*manager, "f1"), c.frame1);
    }
}

TEST_F(PointCloudManagerTest, CategoryTestsNeedSegmentationDataAndShowOnlyCategoriesLimit)
{
    LidarDataMeshManager::Options options;
    options.showOnlyCategoriesConfig = ShowOnlyCategoriesConfig{{1, 3}};
    auto manager = makeManager(options);
    (void)manager->createInitialScene({});
    // No labels yet: neither the category flags nor the show-only categories hide anything.
    manager->onCategoriesVisibilityChanged({{0, SegmentationCategoryVisibility::hidden}});
    EXPECT_EQ(bits(*manager, "f0"), "000000");
    manager->onLabelsChanged(labels());
    EXPECT_EQ(bits(*manager, "f0"), "101011");
    EXPECT_EQ(bits(*manager, "f1"), "0000");
}

TEST_F(PointCloudManagerTest, NewObjectIgnoresPointListsUntilItsLayerIsRecomputed)
{
    auto manager = makeManager();
    manager->setShowOnlyPointsConfig(ShowOnlyPointsConfig{{{kManagerFrame0, {0}}}});
    manager->onHiddenInstancesChanged({12});
    manager->onLabelsChanged(labels());
    (void)manager->createInitialScene({});
    EXPECT_EQ(bits(*manager, "f0"), "001000") << "the instance test applies at creation";
    manager->onHiddenInstancesChanged({12, 99});
    EXPECT_EQ(bits(*manager, "f0"), "011111");
    EXPECT_EQ(bits(*manager, "f1"), "1111");
}

TEST_F(PointCloudManagerTest, UnchangedInputsCostNoPass)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    auto current = labels();
    manager->onLabelsChanged(current);
    const auto passes = manager->visibilityPasses();
    const auto version = extraInfoOf(*manager->objectOf("f0")).version();

    manager->onLabelsChanged(current);
    EXPECT_EQ(manager->visibilityPasses(), passes) << "labels equal slot by slot";
    EXPECT_EQ(extraInfoOf(*manager->objectOf("f0")).version(), version);

    const auto filter = std::make_shared<FigurePointsFilter>();
    manager->hidePointsOutsideOfFigure(filter);
    manager->hidePointsOutsideOfFigure(filter);
    EXPECT_EQ(manager->visibilityPasses(), passes + 2) << "the same filter object recomputes once";
    manager->hidePointsOutsideOfFigure(std::make_shared<FigurePointsFilter>());
    EXPECT_EQ(manager->visibilityPasses(), passes + 4) << "an equal new object recomputes again";

    manager->onHiddenInstancesChanged({});
    manager->onCategoriesVisibilityChanged({{5, SegmentationCategoryVisibility::visible}});
    manager->setShowOnlyPointsConfig(std::nullopt);
    EXPECT_EQ(manager->visibilityPasses(), passes + 4);

    // The same arrays with a raised version are new labels.
    auto edited = current;
    const auto &frame0 = edited.at(kManagerFrame0);
    edited.insert_or_assign(kManagerFrame0, frame0.copyWith(frame0.labels().withUpdatedVersion(),
                                                            frame0.instanceIds()));
    manager->onLabelsChanged(edited);
    EXPECT_EQ(manager->visibilityPasses(), passes + 6);
}

TEST_F(PointCloudManagerTest, RefusesOutOfRangeInputBeforeChangingAnything)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    EXPECT_THROW(
        manager->onCategoriesVisibilityChanged({{2, SegmentationCategoryVisibility::hidden},
                                                {1024, SegmentationCategoryVisibility::hidden}}),
        std::out_of_range);
    EXPECT_THROW(
        manager->onLabelsChanged({{kManagerFrame0, makeSegmentation({9, 9, 9, 9, 9, 9}, {})},
                                  {LidarFrameKey{"far", 3}, makeSegmentation({1}, {})}}),
        std::out_of_range);
    EXPECT_EQ(manager->visibilityPasses(), 2u) << "only the two creations";
    EXPECT_EQ(manager->objectOf("f0")->geometry->attribute("category"), nullptr);
}

TEST_F(PointCloudManagerTest, MergeAndSplitMarksKeepTheOtherBits)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    manager->onLabelsChanged(labels());
    manager->onHiddenInstancesChanged({10});
    manager->setSplitSelectedPoints(PointIndicesPerFrame{{kManagerFrame0, {1, 6}}});
    manager->setMergeHighlightedPoints(
        PointIndicesPerFrame{{kManagerFrame0, {0, 2}}, {kManagerFrame1, {3, 4}}});
    const auto &object = *manager->objectOf("f0");
    EXPECT_EQ(bitsOf(object, LidarPointExtraInfoAttribute::kMergeHighlightedBit), "101000");
    EXPECT_EQ(bitsOf(*manager->objectOf("f1"), LidarPointExtraInfoAttribute::kMergeHighlightedBit),
              "0001")
        << "an index at the point count is skipped";

    manager->setMergeHighlightedPoints(std::nullopt);
    EXPECT_EQ(bitsOf(object, LidarPointExtraInfoAttribute::kMergeHighlightedBit), "000000");
    EXPECT_EQ(bitsOf(object, LidarPointExtraInfoAttribute::kSplitDimmedBit), "010000");
    EXPECT_EQ(bitsOf(object), "100000");
}

TEST_F(PointCloudManagerTest, LayersLoadedLaterJoinTheSceneWithTheLatestState)
{
    VisiblePointsController empty;
    int initialSceneCallbacks = 0;
    LidarDataMeshManager::Options options;
    options.afterCreatingInitialScene = [&initialSceneCallbacks] { ++initialSceneCallbacks; };
    LidarDataMeshManager manager(DistanceFromEgoRulerCubitState{}, {0, 2}, empty, std::nullopt,
                                 options);
    SceneObjects added;
    SceneInteractionsProvider provider;
    provider.addToScene = [&added](const SceneObjects &objects) {
        added.insert(added.end(), objects.begin(), objects.end());
    };
    manager.setPointCloudStencilTestEnabled(true);
    manager.scale(200);
    EXPECT_TRUE(manager.joinScene(provider, {}).empty());
    EXPECT_EQ(initialSceneCallbacks, 1);

    empty.hiddenFrameKeys() << "f1";
    empty.showLayersAndNotify({layer0, layer1}, true);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(manager.layerObjects().size(), 2u);
    for (const auto &[layer, object] : manager.layerObjects()) {
        SCOPED_TRACE(layer->key().toStdString());
        EXPECT_EQ(object->visible, layer->key() == "f0") << "a hidden layer's object is invisible";
        EXPECT_TRUE(object->material->stencilWrite);
        EXPECT_EQ(object->material->stencilFunc, scene::CompareFunction::NotEqual);
        EXPECT_EQ(object->material->stencilWriteMask, 0u);
        EXPECT_FALSE(object->material->depthTest);
        EXPECT_EQ(object->renderOrder, 1);
        EXPECT_FALSE(object->frustumCulled);
        EXPECT_EQ(std::get<float>(object->material->uniforms.at("pointSize")), 4.0f);
    }
    empty.hideLayersAndNotify({layer0});
    EXPECT_FALSE(manager.objectOf("f0")->visible) << "hidden, yet still there";

    const auto again = manager.createInitialScene({});
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(initialSceneCallbacks, 1);

    manager.setPointCloudStencilTestEnabled(false);
    EXPECT_EQ(manager.objectOf("f0")->material->stencilFunc, scene::CompareFunction::Always);
    EXPECT_TRUE(manager.objectOf("f0")->material->depthTest);
    EXPECT_EQ(manager.objectOf("f0")->renderOrder, 0);
}

TEST_F(PointCloudManagerTest, VisibleIndicesAreFilteredWhenWalked)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    manager->onLabelsChanged(labels());
    const auto indices =
        manager->removeHiddenIndicesOrLockedCategories(kManagerFrame0, {0, 1, 2, 7});
    manager->onHiddenInstancesChanged({11});
    EXPECT_EQ(indices.toVector(), (std::vector<std::int64_t>{0, 2}))
        << "the bits as they are when walked";

    controller.hideLayersAndNotify({layer0});
    EXPECT_TRUE(
        manager->removeHiddenIndicesOrLockedCategories(kManagerFrame0, {0}).toVector().empty());
    EXPECT_TRUE(manager->removeHiddenIndicesOrLockedCategories({"f0", 5}, {0}).toVector().empty());
}

TEST_F(PointCloudManagerTest, CustomParametersFollowTheMode)
{
    const auto segmentation = makeSegmentation({4, 5}, {});
    const std::map<LidarFrameKey, std::vector<std::uint8_t>> intensities{
        {kManagerFrame0, {90, 91}}};
    const auto lookup =
        [&](const LidarFrameKey &key) -> const kestrum::common::ListBasedSegmentationData * {
        return key == kManagerFrame0 ? &segmentation : nullptr;
    };
    using Name = VisualizationModeName;
    struct Case
    {
        Name mode;
        LidarFrameKey frame;
        std::optional<std::vector<std::uint8_t>> expected;
    };
    const Case cases[] = {
        {Name::rainbow, kManagerFrame0, std::vector<std::uint8_t>{90, 91}},
        {Name::intensity, kManagerFrame1, std::nullopt},
        {Name::imageProjection, kManagerFrame0, std::nullopt},
        {Name::neutral, kManagerFrame0, std::nullopt},
        {Name::panoptic, kManagerFrame0, std::vector<std::uint8_t>{4, 5}},
        {Name::label, kManagerFrame1, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(visualizationModeNameText(c.mode).toStdString());
        EXPECT_EQ(LidarDataMeshManager::getCustomParametersArrayForVisualizationMode(
                      c.frame, lookup, &intensities, c.mode),
                  c.expected);
    }
    EXPECT_FALSE(LidarDataMeshManager::getCustomParametersArrayForVisualizationMode(
        kManagerFrame0, lookup, nullptr, Name::intensity));
}

TEST_F(PointCloudManagerTest, CategoryStatesReachTheManagerThroughTheApplier)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    manager->onLabelsChanged(labels());
    SegmentationCategoriesVisibilityCubit cubit({{0, SegmentationCategoryVisibility::visible},
                                                 {3, SegmentationCategoryVisibility::visible}});
    auto *child = new QWidget;
    SegmentationCategoryVisibilityChangeApplier applier(cubit, *manager, child);
    EXPECT_EQ(child->parentWidget(), &applier);
    cubit.isolateCategory(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(bits(*manager, "f0"), "000100");
    EXPECT_EQ(bits(*manager, "f1"), "1111");
    cubit.clearHiddenCategories();
    QCoreApplication::processEvents();
    EXPECT_EQ(bits(*manager, "f1"), "0000");
}

TEST_F(PointCloudManagerTest, IntensitiesRecolourOnlyTheModesThatReadThem)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    const auto customParam = [&manager] {
        const auto values =
            manager->objectOf("f1")->geometry->attribute("customParam")->values<std::uint8_t>();
        return std::vector<std::uint8_t>(values.begin(), values.end());
    };
    const std::vector<std::uint8_t> intensities{9, 8, 7, 6};
    manager->onIntensitiesChanged({{kManagerFrame1, intensities}});
    EXPECT_EQ(customParam(), std::vector<std::uint8_t>(4, 0)) << "the neutral mode reads none";

    VisualizationSettings settings;
    settings.visualizationMode = LidarIntensityVisualizationMode::fallback();
    manager->changeVisualization(settings);
    EXPECT_EQ(customParam(), intensities) << "kept from before the mode changed";
    manager->onIntensitiesChanged({{kManagerFrame1, {1, 2, 3, 4}}});
    EXPECT_EQ(customParam(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(PointCloudManagerTest, EqualAngularStateLeavesTheUniformAlone)
{
    auto manager = makeManager();
    (void)manager->createInitialScene({});
    auto &uniforms = manager->objectOf("f0")->material->uniforms;
    manager->setAngularHideFilterState(AngularHideFilterState{true, 90, 60});
    uniforms["angularHideWedge"] = scene::Vec4(7, 7, 7, 7);
    manager->setAngularHideFilterState(AngularHideFilterState{true, 90, 60});
    EXPECT_EQ(std::get<scene::Vec4>(uniforms.at("angularHideWedge")), scene::Vec4(7, 7, 7, 7));
    manager->setAngularHideFilterState(AngularHideFilterState{});
    EXPECT_EQ(std::get<scene::Vec4>(uniforms.at("angularHideWedge")).w(), 0.0f);
}
