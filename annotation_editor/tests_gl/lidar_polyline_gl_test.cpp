// Polyline objects drawn on the GPU: the stencil-only fill writes 1 into the stencil and no
// colour, and a polyline of more than 65,535 points draws the edges its indices name.

#include "annotation_editor/lidar/utils/polyline_object_3d.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "annotation_editor/tests_gl/editor_gl_offscreen_fixture.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <array>

using annotation_editor::PointCloudPolylineRenderingSettingsCubitState;
using annotation_editor::PolylineObject3d;
using namespace lidar_polyline_test;

namespace {

using PolylineRgba = editor_gl_test::Rgba;

// A 64 x 64 target with depth and stencil under an orthographic camera over -100..100 (x and
// y), looking down from z = 500.
class PolylineGlTest : public editor_gl_test::OffscreenGlTest
{
protected:
    static constexpr int kSize = 64;

    PolylineGlTest() : OffscreenGlTest({kSize, 100, 500, 1.0f, 1000.0f, true}) {}
};

PointCloudPolylineRenderingSettingsCubitState glPolylineSettings(bool hidePoints)
{
    PointCloudPolylineRenderingSettingsCubitState state;
    state.wallConfig = {false, 1, 1, false, hidePoints};
    return state;
}

constexpr PolylineRgba kPolylineClear{0, 0, 0, 0};
constexpr PolylineRgba kPolylineWhite{255, 255, 255, 255};
constexpr PolylineRgba kPolylineYellow{255, 255, 0, 255};

} // namespace

TEST_F(PolylineGlTest, StencilOnlyFillWritesOneWithoutColour)
{
    EDITOR_GL_REQUIRE();
    const auto square = makePolyline({{-80, -80, 0}, {-20, -80, 0}, {-20, -20, 0}, {-80, -20, 0}},
                                     {0, 1, 1, 2, 2, 3, 3, 0});
    auto object =
        std::make_shared<PolylineObject3d>(makeFigure(square), glPolylineSettings(true), false);
    ASSERT_NE(object->fill(), nullptr);
    object->edges().visible = false;
    root->add(object);
    render();
    EXPECT_EQ(probe(-50, -50), kPolylineClear) << "the fill draws no colour";

    // A white cover drawn after it (transparent objects draw after opaque ones, then by
    // render order) only where the stencil does not hold 1.
    auto coverMaterial = std::make_shared<scene::MeshBasicMaterial>();
    coverMaterial->transparent = true;
    coverMaterial->depthTest = false;
    coverMaterial->stencilWrite = true;
    coverMaterial->stencilFunc = scene::CompareFunction::NotEqual;
    coverMaterial->stencilRef = 1;
    auto cover = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(200, 200), coverMaterial);
    cover->renderOrder = 5;
    root->add(cover);
    render();
    EXPECT_EQ(probe(-50, -50), kPolylineClear);
    EXPECT_EQ(probe(50, 50), kPolylineWhite);

    object->applyNewRenderingSettings(glPolylineSettings(false));
    render();
    EXPECT_EQ(probe(-50, -50), kPolylineWhite) << "hidden fill, nothing marked";
}

TEST_F(PolylineGlTest, PolylineOfSeventyThousandPointsDrawsItsLastEdge)
{
    EDITOR_GL_REQUIRE();
    constexpr int count = 70'000;
    // Row 32 of the target covers y 0 .. 3.125; the edge runs along its middle.
    constexpr double rowY = 1.5625;
    std::vector<Eigen::Vector3d> positions(count, Eigen::Vector3d(-90, -90, 0));
    positions[count - 2] = {-90, rowY, 0};
    positions[count - 1] = {90, rowY, 0};
    auto object = std::make_shared<PolylineObject3d>(
        makeFigure(makePolyline(positions, {count - 2, count - 1})), glPolylineSettings(false),
        false);
    root->add(object);
    render();
    EXPECT_EQ(probe(50, static_cast<float>(rowY)), kPolylineYellow);
    EXPECT_EQ(probe(-10, static_cast<float>(rowY)), kPolylineYellow);
}
