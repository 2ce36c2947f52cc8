// The shared GPU canvas's GL backend: backend choice, viewport rows, clearing and the reuse
// of line handles.

#include "annotation_editor/shared_gpu_canvas/shared_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/viewport_client.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/render_target.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/line.h"
#include "testing/gl_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace annotation_editor::gpu_canvas;

namespace {

using CanvasRgba = std::array<int, 4>;

class SharedCanvasBackendGlTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 600;

    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (!gl)
            return;
        controller =
            SharedCanvasController::create(kWidth, kHeight, 1, BackendPreference::automatic);
        target = std::make_unique<scene::RenderTarget>(kWidth, kHeight);
        backend().renderer()->setRenderTarget(target.get());
    }
    void TearDown() override
    {
        if (controller)
            controller->dispose();
    }
    GlCanvasBackend &backend() { return static_cast<GlCanvasBackend &>(controller->backend()); }

    // The pixel at (x, row) with rows counted from the bottom, as GL does.
    CanvasRgba pixelAt(int x, int row)
    {
        std::array<std::uint8_t, 4> texel{};
        EXPECT_TRUE(backend().renderer()->readRenderTargetPixels(*target, x, row, 1, 1, texel));
        return {texel[0], texel[1], texel[2], texel[3]};
    }

    // The line colour on the middle column near the middle row (a 1-pixel line lands on one
    // of the rows next to it), or transparent black.
    CanvasRgba lineColourAcrossTheMiddle()
    {
        for (int row = kHeight / 2 - 2; row <= kHeight / 2 + 2; ++row)
            if (const CanvasRgba p = pixelAt(kWidth / 2, row); p != CanvasRgba{0, 0, 0, 255})
                return p;
        return {0, 0, 0, 0};
    }

    std::unique_ptr<testing_support::GlContext> gl;
    std::unique_ptr<SharedCanvasController> controller;
    std::unique_ptr<scene::RenderTarget> target;
};

std::shared_ptr<const PolylineDescriptor>
polylineForCanvasTest(std::shared_ptr<const std::vector<scene::Vec3>> points, scene::Color color)
{
    return std::make_shared<PolylineDescriptor>(std::move(points), color);
}

} // namespace

TEST(SharedCanvasBackendChoice, OnlyTheGlBackendIsAvailableHere)
{
    EXPECT_EQ(SharedCanvasController::selectBackend(BackendPreference::automatic), BackendType::gl);
    EXPECT_EQ(SharedCanvasController::selectBackend(BackendPreference::forceGl), BackendType::gl);
    try {
        (void)SharedCanvasController::selectBackend(BackendPreference::forceWebGpu);
        FAIL() << "WebGPU was chosen";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "WebGPU is not supported in this browser");
    }
    try {
        (void)SharedCanvasController::createBackend(BackendType::webGpu);
        FAIL() << "a WebGPU backend was made";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "WebGPU is only available on web platforms");
    }
    GlCanvasBackend backend;
    EXPECT_THROW(backend.renderClients({}), std::logic_error);
}

TEST_F(SharedCanvasBackendGlTest, ClientIsClearedInItsViewportRowsAndEmptyClientsStayOut)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    BaseViewportClient client("box", PerspectiveCamera{}, scene::Color{1, 0, 0, 1});
    client.updateViewportFromLogicalRect(QRectF(50, 100, 100, 200), 1);
    BaseViewportClient empty("empty", OrthographicCamera(-10), scene::Color{0, 1, 0, 1});
    controller->registerClient(&client);
    controller->registerClient(&empty);
    controller->renderFrame();

    // Top 100 and height 200 of a 600 target: rows 300 to 499 from the bottom.
    EXPECT_EQ(pixelAt(100, 300), (CanvasRgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(100, 499), (CanvasRgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(100, 299), (CanvasRgba{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(100, 500), (CanvasRgba{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(160, 400), (CanvasRgba{0, 0, 0, 0}));
    EXPECT_FALSE(backend().hasClientData("empty"));

    controller->unregisterClient(&empty);
    controller->unregisterClient(&client);
    EXPECT_FALSE(backend().hasClientData("box"));
    EXPECT_TRUE(controller->clients().empty());
}

TEST_F(SharedCanvasBackendGlTest, PolylinesAreDrawnAndHandlesReusedByPosition)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    BaseViewportClient client("polyline", OrthographicCamera(-10), scene::Color{0, 0, 0, 1});
    client.updateViewportFromLogicalRect(QRectF(0, 0, kWidth, kHeight), 1);
    const auto across = std::make_shared<const std::vector<scene::Vec3>>(
        std::vector<scene::Vec3>{{-2, 0, 0}, {2, 0, 0}});
    const auto first = polylineForCanvasTest(across, {0, 1, 0, 1});
    client.renderables = {first, polylineForCanvasTest(across, {1, 0, 0, 1}),
                          polylineForCanvasTest(across, {0, 0, 1, 1})};
    controller->registerClient(&client);
    controller->renderFrame();
    const auto handles = backend().handlesOf("polyline");
    ASSERT_EQ(handles.size(), 3u);
    // The last line drawn over the others lies across the middle row.
    EXPECT_EQ(lineColourAcrossTheMiddle(), (CanvasRgba{0, 0, 255, 255}));

    const auto firstLine = handles[0]->line();
    const auto secondLine = handles[1]->line();
    const auto positionsBefore = handles[0]->geometry()->attribute("position");
    const auto materialVersion = handles[0]->material()->version();

    // The same descriptor again changes nothing.
    client.renderables = {first};
    controller->renderFrame();
    auto kept = backend().handlesOf("polyline");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->line(), firstLine);
    EXPECT_EQ(kept[0]->material()->version(), materialVersion);
    EXPECT_EQ(secondLine->parent(), nullptr) << "released lines leave the scene";
    EXPECT_EQ(lineColourAcrossTheMiddle(), (CanvasRgba{0, 255, 0, 255}));

    // Same points list, another colour: only the colour uniform changes.
    client.renderables = {polylineForCanvasTest(across, {1, 1, 0, 1})};
    controller->renderFrame();
    kept = backend().handlesOf("polyline");
    EXPECT_EQ(kept[0]->geometry()->attribute("position"), positionsBefore);
    EXPECT_GT(kept[0]->material()->version(), materialVersion);
    EXPECT_EQ(lineColourAcrossTheMiddle(), (CanvasRgba{255, 255, 0, 255}));

    // Another points list object rebuilds the geometry.
    client.renderables = {polylineForCanvasTest(
        std::make_shared<const std::vector<scene::Vec3>>(*across), {1, 1, 0, 1})};
    controller->renderFrame();
    EXPECT_NE(backend().handlesOf("polyline")[0]->geometry()->attribute("position"),
              positionsBefore);
}

TEST_F(SharedCanvasBackendGlTest, ClientThatChangesItsCameraTypeIsDrawnThroughTheNewOne)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    // A line across the middle: the orthographic camera shows 4 world units across, so the line
    // reaches both edges; the perspective one sees it from 10 away, in the middle only.
    BaseViewportClient client("switching", PerspectiveCamera{}, scene::Color{0, 0, 0, 1});
    client.updateViewportFromLogicalRect(QRectF(0, 0, kWidth, kHeight), 1);
    client.renderables = {
        polylineForCanvasTest(std::make_shared<const std::vector<scene::Vec3>>(
                                  std::vector<scene::Vec3>{{-2, 0, 0}, {2, 0, 0}}),
                              {0, 1, 0, 1})};
    controller->registerClient(&client);
    const auto lineNearTheLeftEdge = [this] {
        for (int row = kHeight / 2 - 2; row <= kHeight / 2 + 2; ++row)
            if (pixelAt(3, row) == CanvasRgba{0, 255, 0, 255})
                return true;
        return false;
    };
    struct CameraCase
    {
        const char *name;
        CanvasCamera camera;
        bool reachesTheEdges;
    };
    const std::vector<CameraCase> cases = {
        {"perspective", PerspectiveCamera{}, false},
        {"then orthographic", OrthographicCamera(-10), true},
        {"perspective again", PerspectiveCamera{}, false},
    };
    for (const auto &step : cases) {
        SCOPED_TRACE(step.name);
        client.camera() = step.camera;
        controller->renderFrame();
        EXPECT_EQ(lineColourAcrossTheMiddle(), (CanvasRgba{0, 255, 0, 255}));
        EXPECT_EQ(lineNearTheLeftEdge(), step.reachesTheEdges);
    }
    controller->unregisterClient(&client);
    EXPECT_FALSE(backend().hasClientData("switching"));
}

TEST_F(SharedCanvasBackendGlTest, DisposedBackendRefusesToRender)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    controller->dispose();
    controller->dispose();
    EXPECT_THROW(controller->renderFrame(), std::logic_error);
    controller.reset();
}
