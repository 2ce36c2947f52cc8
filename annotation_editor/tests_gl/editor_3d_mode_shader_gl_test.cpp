// Every visualization mode's getColor text compiled in a point shader, and the colours it
// draws for known inputs.

#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/scene_root.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/points.h"
#include "annotation_editor/tests_gl/editor_gl_offscreen_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace annotation_editor;

namespace {

using Rgba = editor_gl_test::Rgba;

// The declarations the point-cloud visualizer puts ahead of a mode's text.
constexpr const char *kModeShaderPrelude = R"(
attribute float customParam;
attribute float category;
attribute float instanceId;
uniform float frameIndexInSequence;
uniform float focusCategory;
varying vec4 vColor;
)";

constexpr const char *kModeShaderMain = R"(
void main() {
    vColor = getColor(customParam);
    gl_PointSize = 8.0;
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
}
)";

// One input point for a mode's getColor.
struct ModePoint
{
    float x = 0;
    float customParam = 0;
    float category = 0;
    float instanceId = 0;
};

// A 64 x 64 target seen by an orthographic camera over -1..1, cleared to transparent black.
class ModeShaderGlTest : public editor_gl_test::OffscreenGlTest
{
protected:
    // Draws the points through the mode's text; returns the pixel under each point.
    std::vector<Rgba> draw(const VisualizationMode &mode, const std::vector<ModePoint> &points,
                           float frameIndex = 0, float focusCategory = -1)
    {
        std::vector<float> positions, params, categories, instances;
        for (const auto &point : points) {
            positions.insert(positions.end(), {point.x, 0, 0});
            params.push_back(point.customParam);
            categories.push_back(point.category);
            instances.push_back(point.instanceId);
        }
        auto geometry = std::make_shared<scene::BufferGeometry>();
        geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
        geometry->setAttribute("customParam", scene::BufferAttribute::fromFloats(params, 1));
        geometry->setAttribute("category", scene::BufferAttribute::fromFloats(categories, 1));
        geometry->setAttribute("instanceId", scene::BufferAttribute::fromFloats(instances, 1));
        auto material = std::make_shared<scene::ShaderMaterial>();
        material->vertexShader = QByteArray(kModeShaderPrelude) +
                                 mode.glslFunctionGetColor({QStringLiteral("layer"), 0}).toUtf8() +
                                 kModeShaderMain;
        material->fragmentShader = "varying vec4 vColor;\nvoid main() { gl_FragColor = vColor; }\n";
        material->transparent = true;
        mode.initUniforms(*material);
        material->uniforms["frameIndexInSequence"] = frameIndex;
        material->uniforms["focusCategory"] = focusCategory;

        // A fresh renderer per draw, so that a compile error is this draw's own.
        resetRenderer();
        auto scene = std::make_shared<scene::Scene>();
        auto object = std::make_shared<scene::Points>(geometry, material);
        object->frustumCulled = false;
        scene->add(object);
        render(scene.get());

        std::vector<Rgba> pixels;
        for (const auto &point : points)
            pixels.push_back(probe(point.x, 0));
        return pixels;
    }
};

void expectColorNear(const Rgba &actual, const Rgba &expected, int tolerance = 1)
{
    editor_gl_test::expectRgbaNear(actual, expected, tolerance);
}

} // namespace

TEST_F(ModeShaderGlTest, EveryModeTextCompilesAndDraws)
{
    EDITOR_GL_REQUIRE();
    const std::vector<std::pair<const char *, std::shared_ptr<const VisualizationMode>>> modes = {
        {"neutral", NeutralVisualizationMode::white()},
        {"label", std::make_shared<LabelVisualizationMode>(
                      std::vector<std::pair<int, QColor>>{{1, Qt::red}, {-2, Qt::blue}})},
        {"empty label",
         std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{})},
        {"intensity", LidarIntensityVisualizationMode::fallback()},
        {"rainbow", std::make_shared<RainbowVisualizationMode>(
                        kestrum::common::IndicesInclusiveRange{0, 7}, fallbackIntensityRanges())},
        {"rainbow without frames",
         std::make_shared<RainbowVisualizationMode>(kestrum::common::IndicesInclusiveRange{0, -1},
                                                    fallbackIntensityRanges())},
        {"panoptic", std::make_shared<PanopticVisualizationMode>()},
        {"empty panoptic",
         std::make_shared<PanopticVisualizationMode>(std::vector<std::pair<int, QColor>>{})},
    };
    for (const auto &[name, mode] : modes) {
        SCOPED_TRACE(name);
        const auto pixels = draw(*mode, {{0, 200, 1, 0}});
        EXPECT_EQ(pixels[0][3], 255) << "an opaque point was drawn";
    }
}

TEST_F(ModeShaderGlTest, IntensityHeatMapMixesWithinTheRangeThatHoldsTheValue)
{
    EDITOR_GL_REQUIRE();
    const auto pixels = draw(*LidarIntensityVisualizationMode::fallback(),
                             {{-0.75f, 0}, {-0.25f, 8}, {0.25f, 34}, {0.75f, 4}});
    expectColorNear(pixels[0], {0, 0, 255, 255});
    // 8 ends the first range (blue to green) and starts the second: the first wins.
    expectColorNear(pixels[1], {0, 255, 0, 255});
    expectColorNear(pixels[2], {255, 255, 0, 255});
    expectColorNear(pixels[3], {0, 128, 128, 255});

    auto gapped = fallbackIntensityRanges();
    gapped.erase(gapped.begin() + 1);
    const auto outside = draw(*LidarIntensityVisualizationMode::withRanges(gapped), {{0, 20}});
    EXPECT_EQ(outside[0][3], 0) << "a value in no range is transparent";
}

TEST_F(ModeShaderGlTest, RainbowTakesTheFrameHueAndTheIntensityLightness)
{
    EDITOR_GL_REQUIRE();
    const RainbowVisualizationMode mode(kestrum::common::IndicesInclusiveRange{0, 7},
                                        fallbackIntensityRanges());
    // Intensity 255 ends the last range at lightness 50: fully saturated colours.
    expectColorNear(draw(mode, {{0, 255}}, 6)[0], {255, 0, 0, 255});
    expectColorNear(draw(mode, {{0, 255}}, 2)[0], {0, 255, 0, 255}, 2);
    expectColorNear(draw(mode, {{0, 255}}, 4)[0], {0, 0, 255, 255}, 2);
    // A frame outside the table takes hue 0.
    expectColorNear(draw(mode, {{0, 255}}, 42)[0], {255, 0, 0, 255});

    auto gapped = fallbackIntensityRanges();
    gapped.erase(gapped.begin() + 1);
    const RainbowVisualizationMode gappedMode(kestrum::common::IndicesInclusiveRange{0, 7}, gapped);
    EXPECT_EQ(draw(gappedMode, {{0, 20}}, 1)[0], (Rgba{0, 0, 0, 0}));
}

TEST_F(ModeShaderGlTest, PanopticGreysOutOtherCategoriesAndLabelsFallBackToGrey)
{
    EDITOR_GL_REQUIRE();
    const PanopticVisualizationMode panoptic(
        std::vector<std::pair<int, QColor>>{{3, QColor(0, 0, 255)}}, 3);
    const auto pixels = draw(panoptic, {{-0.5f, 0, 5, 0}, {0, 0, 3, 0}, {0.5f, 0, 4, 0}}, 0, 3);
    expectColorNear(pixels[0], {107, 110, 117, 255});
    expectColorNear(pixels[1], {0, 0, 255, 255});
    expectColorNear(pixels[2], {107, 110, 117, 255});

    // Without focus: an unknown category is the fallback grey, an instance gets its own hue.
    const auto unfocused = draw(panoptic, {{-0.5f, 0, 9, 0}, {0.5f, 0, 9, 4}}, 0, -1);
    expectColorNear(unfocused[0], {136, 136, 136, 255});
    EXPECT_NE(unfocused[1], unfocused[0]);

    const LabelVisualizationMode labels(
        std::vector<std::pair<int, QColor>>{{2, QColor(255, 0, 0)}});
    const auto labelled = draw(labels, {{-0.5f, 2}, {0.5f, 7}});
    expectColorNear(labelled[0], {255, 0, 0, 255});
    expectColorNear(labelled[1], {135, 135, 135, 255});
}
