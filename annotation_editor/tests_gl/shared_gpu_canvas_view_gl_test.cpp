// The shared GPU canvas on screen: viewports follow their widgets, frame requests merge, a
// failed set-up keeps its error view and content stays visible above the viewports.

#include "annotation_editor/shared_gpu_canvas/shared_gpu_canvas_view.h"
#include "annotation_editor/shared_gpu_canvas/viewport_client.h"
#include "testing/gl_test_support.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace annotation_editor::gpu_canvas;

namespace {

constexpr QRgb kCanvasRed = 0xffff0000;
constexpr QRgb kCanvasGreen = 0xff00ff00;

struct CanvasPageForTest
{
    QWidget *content = new QWidget;
    SharedGpuViewportWidget *viewport = nullptr;
    std::unique_ptr<SharedGpuCanvasView> canvas;
};

CanvasPageForTest makeCanvasPage(BackendPreference preference,
                                 std::shared_ptr<BaseViewportClient> client)
{
    CanvasPageForTest page;
    page.viewport = new SharedGpuViewportWidget(std::move(client), nullptr, QStringLiteral("box"),
                                                page.content);
    page.viewport->setGeometry(50, 40, 100, 60);
    page.canvas = std::make_unique<SharedGpuCanvasView>(preference, page.content);
    page.canvas->resize(300, 200);
    return page;
}

} // namespace

TEST(SharedGpuCanvasViewGl, ViewportWidgetPlacesItsClientAndFramesMerge)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    context->context->doneCurrent();
    auto client =
        std::make_shared<BaseViewportClient>("box", PerspectiveCamera{}, scene::Color{1, 0, 0, 1});
    auto page = makeCanvasPage(BackendPreference::automatic, client);
    page.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.canvas.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.canvas->frameCount() > 0; }, 2000));
    ASSERT_NE(page.canvas->controller(), nullptr);
    EXPECT_EQ(page.canvas->controller()->backendType(), BackendType::gl);
    const double ratio = page.canvas->devicePixelRatioF();
    EXPECT_EQ(client->width(), static_cast<int>(100 * ratio));
    EXPECT_DOUBLE_EQ(client->x(), 50 * ratio);

    QImage frame = page.canvas->grabFramebuffer();
    EXPECT_EQ(frame.pixel(100, 70), kCanvasRed);
    EXPECT_EQ(qAlpha(frame.pixel(20, 20)), 0);

    QTest::qWait(50);
    const int frames = page.canvas->frameCount();
    page.canvas->requestRender();
    page.canvas->requestRender();
    page.canvas->requestRender();
    QTest::qWait(50);
    EXPECT_EQ(page.canvas->frameCount(), frames + 1);

    // Moving the viewport widget moves the client; a new client takes its place.
    page.viewport->move(150, 100);
    auto replacement = std::make_shared<BaseViewportClient>("replacement", PerspectiveCamera{},
                                                            scene::Color{0, 1, 0, 1});
    page.viewport->setClient(replacement);
    frame = page.canvas->grabFramebuffer();
    EXPECT_EQ(frame.pixel(200, 130), kCanvasGreen);
    EXPECT_EQ(qAlpha(frame.pixel(100, 70)), 0);
    auto *backend = static_cast<GlCanvasBackend *>(&page.canvas->controller()->backend());
    EXPECT_FALSE(backend->hasClientData("box"));
    EXPECT_TRUE(backend->hasClientData("replacement"));
    ASSERT_EQ(page.canvas->controller()->clients().size(), 1u);
}

TEST(SharedGpuCanvasViewGl, UnplacedViewportIsNotDrawnAndContentStaysAbove)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    context->context->doneCurrent();
    auto client =
        std::make_shared<BaseViewportClient>("box", PerspectiveCamera{}, scene::Color{1, 0, 0, 1});
    auto page = makeCanvasPage(BackendPreference::forceGl, client);
    auto *label = new QLabel;
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(kCanvasGreen));
    label->setPalette(palette);
    auto *above = new DrawAboveSharedGpuCanvas(label, page.content);
    above->setGeometry(60, 50, 20, 20);
    auto *unplaced =
        new SharedGpuViewportWidget(std::make_shared<BaseViewportClient>(
                                        "unplaced", PerspectiveCamera{}, scene::Color{0, 0, 1, 1}),
                                    nullptr, QStringLiteral("unplaced"), page.content);
    unplaced->setFixedSize(0, 0);
    page.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.canvas.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.canvas->frameCount() > 0; }, 2000));
    EXPECT_EQ(unplaced->client()->width(), 0);
    auto *backend = static_cast<GlCanvasBackend *>(&page.canvas->controller()->backend());
    EXPECT_FALSE(backend->hasClientData("unplaced"));

    const QImage window = page.canvas->grab().toImage();
    EXPECT_EQ(window.pixel(100, 90), kCanvasRed);
    EXPECT_EQ(window.pixel(70, 60), kCanvasGreen);
}

TEST(SharedGpuCanvasViewGl, WebGpuChoiceShowsTheInitializationError)
{
    GL_TEST_REQUIRE_CONTEXT(context);
    context->context->doneCurrent();
    auto page = makeCanvasPage(
        BackendPreference::forceWebGpu,
        std::make_shared<BaseViewportClient>("box", PerspectiveCamera{}, scene::Color{1, 0, 0, 1}));
    page.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.canvas.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.canvas->errorView()->isVisible(); }, 2000));
    EXPECT_EQ(page.canvas->errorMessage(),
              QStringLiteral("WebGPU is not supported in this browser"));
    EXPECT_TRUE(page.canvas->errorView()->text().contains("Canvas Initialization Error"));
    EXPECT_EQ(page.canvas->controller(), nullptr);
    EXPECT_FALSE(page.content->isVisible());
}
