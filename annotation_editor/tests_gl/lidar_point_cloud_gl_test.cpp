// The point-cloud program drawn on the GPU: the colour each point gets from its extra-info
// bits, the highlight, the selected-frame override, the distance cut, the hide wedge and the
// stencil test, probed by pixels; and one byte a point uploaded for a visibility change.

#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/tests/lidar_point_cloud_test_support.h"
#include "annotation_editor/tests_gl/editor_gl_offscreen_fixture.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace annotation_editor;
using namespace point_cloud_testing;

namespace {

using PointCloudRgba = editor_gl_test::Rgba;

constexpr PointCloudRgba kPointCloudWhite{255, 255, 255, 255};
constexpr PointCloudRgba kPointCloudOrange{255, 92, 0, 255};
constexpr PointCloudRgba kPointCloudClear{0, 0, 0, 0};

const kestrum::common::LidarFrameKey kGlFrame{QStringLiteral("f0"), 0};

// A 64 x 64 target with depth and stencil under an orthographic camera over -100..100 (x and
// y), looking down from z = 500; one frame "f0" drawn by a point-cloud manager in white.
class PointCloudGlTest : public editor_gl_test::OffscreenGlTest
{
protected:
    static constexpr int kSize = 64;

    PointCloudGlTest() : OffscreenGlTest({kSize, 100, 500, 1.0f, 1000.0f, true}) {}

    void TearDown() override
    {
        manager.reset();
        OffscreenGlTest::TearDown();
    }

    // Builds the manager over one frame of these points, joined to the scene.
    LidarDataMeshManager &
    showFrame(const std::vector<Point> &points, const DistanceFromEgoRulerCubitState &ruler = {},
              const Eigen::Quaterniond &heading = Eigen::Quaterniond::Identity())
    {
        controller.showLayersAndNotify(
            {makePointsLayer("f0", 0, points, Eigen::Vector3d::Zero(), heading)}, true);
        manager = std::make_unique<LidarDataMeshManager>(
            ruler, kestrum::common::IndicesInclusiveRange{0, 0}, controller, kGlFrame);
        manager->scale(300);
        VisualizationSettings settings;
        settings.visualizationMode = NeutralVisualizationMode::white();
        for (const auto &object :
             manager->joinScene(SceneInteractionsProvider::forScene(*root), settings))
            root->add(object);
        return *manager;
    }

    VisiblePointsController controller;
    std::unique_ptr<LidarDataMeshManager> manager;
};

void expectPixelNear(const PointCloudRgba &actual, const PointCloudRgba &expected,
                     const char *what = "")
{
    editor_gl_test::expectRgbaNear(actual, expected, 1, what);
}

} // namespace

TEST_F(PointCloudGlTest, MarksAndHighlightDecideTheColour)
{
    EDITOR_GL_REQUIRE();
    const std::vector<float> xs{-75, -45, -15, 15, 45, 75};
    std::vector<Point> points;
    for (const float x : xs)
        points.push_back({x, 0, 0});
    auto &points0 = showFrame(points);
    points0.onLabelsChanged({{kGlFrame, makeSegmentation({1, 3, 3, 3, 5, 5}, {0, 7, 7, 7, 0, 0})}});
    points0.setHighlightedPointsConfig(HighlightedPointsConfig{3, 7});
    points0.onCategoriesVisibilityChanged({{5, SegmentationCategoryVisibility::hidden}});
    points0.setSplitSelectedPoints(PointIndicesPerFrame{{kGlFrame, {2}}});
    points0.setMergeHighlightedPoints(PointIndicesPerFrame{{kGlFrame, {4}}});
    render();
    struct Case
    {
        const char *name;
        float x;
        PointCloudRgba expected;
    };
    const Case cases[] = {
        {"plain point in the mode colour", -75, kPointCloudWhite},
        {"highlighted", -45, kPointCloudOrange},
        {"highlighted and split: half brightness", -15, {128, 128, 128, 255}},
        {"highlighted, hidden by nothing", 15, kPointCloudOrange},
        {"merge mark over a hidden point", 45, kPointCloudOrange},
        {"hidden point is transparent", 75, kPointCloudClear},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectPixelNear(probe(c.x, 0), c.expected);
    }

    points0.setHighlightedPointsConfig(std::nullopt);
    render();
    expectPixelNear(probe(-45, 0), kPointCloudWhite);
    expectPixelNear(probe(-15, 0), kPointCloudWhite, "the split mark dims highlighted points only");
}

TEST_F(PointCloudGlTest, SelectedFrameOverrideNeedsAlphaAboveOneHundredth)
{
    EDITOR_GL_REQUIRE();
    DistanceFromEgoRulerCubitState ruler;
    ruler.showPointsOutside = false;
    ruler.barriers = {DistanceBarrier{QStringLiteral("b"), 50, true, 0}};
    auto &points0 = showFrame({{-20, 0, 0}, {0, 80, 0}, {20, 0, 0}}, ruler);
    points0.onLabelsChanged({{kGlFrame, makeSegmentation({0, 0, 2}, {})}});
    points0.onCategoriesVisibilityChanged({{2, SegmentationCategoryVisibility::hidden}});

    VisualizationSettings settings;
    settings.visualizationMode = NeutralVisualizationMode::white();
    settings.selectedFrameColorOverride = QColor::fromRgbF(0, 1, 0, 0.005);
    points0.changeVisualization(settings);
    render();
    expectPixelNear(probe(-20, 0), kPointCloudWhite);
    expectPixelNear(probe(0, 80), kPointCloudClear);
    expectPixelNear(probe(20, 0), kPointCloudClear);

    settings.selectedFrameColorOverride = QColor::fromRgbF(0, 1, 0, 0.02);
    points0.changeVisualization(settings);
    render();
    const std::vector<std::pair<float, float>> overridden{{-20, 0}, {0, 80}, {20, 0}};
    for (const auto &[x, y] : overridden) {
        SCOPED_TRACE(x + y);
        const PointCloudRgba pixel = probe(x, y);
        EXPECT_EQ(pixel[0], 0);
        EXPECT_EQ(pixel[1], 255) << "hidden and cut points take the override too";
        EXPECT_NEAR(pixel[3], 5, 1);
    }

    points0.changeSelectedFrame({QStringLiteral("other"), 3});
    render();
    expectPixelNear(probe(-20, 0), kPointCloudWhite, "another frame is selected");
}

TEST_F(PointCloudGlTest, DistanceCutCountsHeight)
{
    EDITOR_GL_REQUIRE();
    DistanceFromEgoRulerCubitState ruler;
    ruler.showPointsOutside = false;
    ruler.barriers = {DistanceBarrier{QStringLiteral("b"), 50, true, 0}};
    auto &points0 = showFrame({{40, 0, 0}, {0, 40, 35}, {-45, 0, 0}, {0, -60, 0}}, ruler);
    render();
    expectPixelNear(probe(40, 0), kPointCloudWhite);
    expectPixelNear(probe(0, 40), kPointCloudClear, "53 m away once height counts");
    expectPixelNear(probe(-45, 0), kPointCloudWhite);
    expectPixelNear(probe(0, -60), kPointCloudClear);

    ruler.showPointsOutside = true;
    points0.setDistanceFromEgoRulerCubitState(ruler);
    render();
    expectPixelNear(probe(0, 40), kPointCloudWhite);
    expectPixelNear(probe(0, -60), kPointCloudWhite);
}

TEST_F(PointCloudGlTest, WedgeHidesItsBoundaryButNeverPointsAtTheSensor)
{
    EDITOR_GL_REQUIRE();
    auto &points0 = showFrame({{50, 0, 0}, {50, 30, 0}, {0.005f, 0.005f, 30}, {-40, -40, 0}});
    points0.setAngularHideFilterState(AngularHideFilterState{true, 0, 0});
    render();
    expectPixelNear(probe(50, 0), kPointCloudClear, "straight ahead lies on the boundary");
    expectPixelNear(probe(50, 30), kPointCloudWhite);

    points0.setAngularHideFilterState(AngularHideFilterState{true, 0, 360});
    render();
    expectPixelNear(probe(0, 0), kPointCloudWhite, "too close to the sensor to have a direction");
    expectPixelNear(probe(-40, -40), kPointCloudClear);
    expectPixelNear(probe(50, 30), kPointCloudClear);
}

TEST_F(PointCloudGlTest, WedgeTurnsWithTheVehicle)
{
    EDITOR_GL_REQUIRE();
    const Eigen::Quaterniond yaw90(Eigen::AngleAxisd(M_PI / 2, Eigen::Vector3d::UnitZ()));
    auto &points0 = showFrame({{0, 50, 0}, {0, -50, 0}, {50, 10, 0}, {50, -10, 0}}, {}, yaw90);
    points0.setAngularHideFilterState(AngularHideFilterState{true, 0, 180});
    render();
    expectPixelNear(probe(0, 50), kPointCloudClear, "the vehicle faces +y");
    expectPixelNear(probe(0, -50), kPointCloudWhite);
    expectPixelNear(probe(50, 10), kPointCloudClear);
    expectPixelNear(probe(50, -10), kPointCloudWhite);
}

TEST_F(PointCloudGlTest, StencilOneHidesPoints)
{
    EDITOR_GL_REQUIRE();
    auto maskMaterial = std::make_shared<scene::MeshBasicMaterial>();
    maskMaterial->colorWrite = false;
    maskMaterial->depthWrite = false;
    maskMaterial->stencilWrite = true;
    maskMaterial->stencilFunc = scene::CompareFunction::Always;
    maskMaterial->stencilRef = 1;
    maskMaterial->stencilZPass = scene::StencilOperation::Replace;
    auto mask = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(100, 200), maskMaterial);
    mask->setPosition(-50, 0, 0);
    mask->renderOrder = -2;
    root->add(mask);
    auto &points0 = showFrame({{-50, 0, 0}, {50, 0, 0}});
    render();
    expectPixelNear(probe(-50, 0), kPointCloudWhite, "the test is off");

    points0.setPointCloudStencilTestEnabled(true);
    render();
    expectPixelNear(probe(-50, 0), kPointCloudClear);
    expectPixelNear(probe(50, 0), kPointCloudWhite);
}

TEST_F(PointCloudGlTest, VisibilityChangeUploadsOneBytePerPoint)
{
    EDITOR_GL_REQUIRE();
    std::vector<Point> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back({static_cast<float>(i % 100) - 50, static_cast<float>(i / 100), 0});
    auto &points0 = showFrame(points);
    std::vector<std::uint16_t> instances(points.size(), 1);
    instances[0] = 7;
    points0.onLabelsChanged(
        {{kGlFrame, makeSegmentation(std::vector<std::uint8_t>(points.size(), 2), instances)}});
    render();
    const auto before = renderer->info();
    points0.onHiddenInstancesChanged({7});
    render();
    const auto after = renderer->info();
    EXPECT_EQ(after.bufferUploads - before.bufferUploads, 1u);
    EXPECT_EQ(after.bufferUploadBytes - before.bufferUploadBytes, points.size());
}
