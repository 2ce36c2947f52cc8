// The reusable 3D canvas on screen: draw order, clipping by scrolled cells, hidden views,
// merged render requests, the set-up error view and widgets drawn above a 3D area.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"
#include "annotation_editor/shared_gpu_canvas/render_3d_content_view.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"
#include "testing/gl_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace annotation_editor;

namespace {

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;

// A scene with one unlit square of the given half-size, seen by an orthographic camera over
// -1..1, drawn without depth test so that only the draw order decides.
std::shared_ptr<Reusable3dCanvasClient> squareClientForCanvasTest(QRgb colour, float halfSize,
                                                                  int drawOrder)
{
    auto sceneRoot = std::make_shared<scene::Scene>();
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color =
        scene::Color{qRed(colour) / 255.0f, qGreen(colour) / 255.0f, qBlue(colour) / 255.0f, 1};
    material->depthTest = false;
    sceneRoot->add(std::make_shared<scene::Mesh>(
        scene::makePlaneGeometry(2 * halfSize, 2 * halfSize), material));
    auto camera = std::make_shared<scene::OrthographicCamera>(-1, 1, 1, -1, 0.1f, 100.0f);
    camera->setPosition(0, 0, 10);
    camera->updateMatrixWorld();
    auto client = std::make_shared<Reusable3dCanvasClient>();
    client->drawOrder = drawOrder;
    client->scene = sceneRoot;
    client->cameraRenderingInfo = std::make_shared<CameraRenderingInfo>(camera);
    return client;
}

// Puts the client's viewport on the widget's rectangle in its window.
void placeClientOnWidget(Reusable3dCanvasClient &client, QWidget &widget)
{
    const QPoint topLeft = widget.mapTo(widget.window(), QPoint(0, 0));
    client.cameraRenderingInfo->viewportInfo.updateFromPointAndSize(
        topLeft.x(), topLeft.y(), widget.width(), widget.height());
    client.contextProvider = [&widget] { return &widget; };
}

// A renderer of one square filling its view.
class SquareRendererForCanvasTest final : public Render3dContentViewRenderer
{
public:
    explicit SquareRendererForCanvasTest(QRgb colour) : m_colour(colour) {}
    std::shared_ptr<Reusable3dCanvasClient>
    initialize(std::function<QWidget *()> contextProvider) override
    {
        auto client = squareClientForCanvasTest(m_colour, 1, 0);
        client->contextProvider = std::move(contextProvider);
        return client;
    }
    void onViewportChanged() override { ++viewportChanges; }
    int viewportChanges = 0;

private:
    QRgb m_colour;
};

bool waitForCanvasReady(Reusable3dCanvasController &controller)
{
    return QTest::qWaitFor(
        [&] { return controller.state() != Reusable3dCanvasController::State::Initializing; },
        3000);
}

class Reusable3dCanvasGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            gl->context->doneCurrent();
    }
    std::unique_ptr<testing_support::GlContext> gl;
};

} // namespace

TEST_F(Reusable3dCanvasGlTest, ClientsAreDrawnInAscendingDrawOrder)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto *page = new QWidget;
    page->setFixedSize(120, 120);
    auto *surface = new Reusable3dCanvasSurface(page);
    surface->setGeometry(10, 10, 100, 100);
    Reusable3dCanvasView canvas(page);
    canvas.resize(120, 120);

    auto top = squareClientForCanvasTest(kBlue, 0.25f, 1000);
    auto bottom = squareClientForCanvasTest(kRed, 1, -100);
    auto middle = squareClientForCanvasTest(kGreen, 0.5f, 0);
    for (const auto &client : {top, bottom, middle})
        placeClientOnWidget(*client, *surface);
    // Added while the canvas initializes: drawn from the first pass on.
    canvas.controller().addClients({top, bottom});
    canvas.controller().addClient(middle);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    EXPECT_EQ(canvas.controller().clients().front(), bottom);
    EXPECT_EQ(canvas.controller().clients().back(), top);

    const QImage frame = surface->grabFramebuffer();
    EXPECT_EQ(surface->lastDrawnClientCount(), 3);
    EXPECT_EQ(frame.pixel(5, 5), kRed);
    EXPECT_EQ(frame.pixel(30, 50), kGreen);
    EXPECT_EQ(frame.pixel(50, 50), kBlue);
}

TEST_F(Reusable3dCanvasGlTest, RenderCallsOfOneTurnGiveOnePassAndRemovalRendersOnce)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    Reusable3dCanvasView canvas(new QWidget);
    canvas.resize(50, 50);
    canvas.show();
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    QTest::qWait(20);
    auto &controller = canvas.controller();
    const int before = controller.passCount();
    controller.render();
    controller.render();
    controller.render();
    EXPECT_EQ(controller.passCount(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.passCount(), before + 1);

    auto client = squareClientForCanvasTest(kRed, 1, 0);
    controller.addClient(client);
    controller.removeClients({nullptr, client});
    EXPECT_TRUE(controller.clients().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.passCount(), before + 2);

    controller.requestNextTickRender();
    controller.requestNextTickRender();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.passCount() == before + 3; }, 500));
    QTest::qWait(3 * Reusable3dCanvasController::kFrameIntervalMs);
    EXPECT_EQ(controller.passCount(), before + 3);

    controller.dispose();
    controller.requestNextTickRender();
    controller.render();
    QTest::qWait(3 * Reusable3dCanvasController::kFrameIntervalMs);
    EXPECT_EQ(controller.passCount(), before + 3);
}

TEST_F(Reusable3dCanvasGlTest, HiddenGoneAndFailingClientsAreSkippedWithoutStoppingThePass)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto *page = new QWidget;
    page->setFixedSize(100, 100);
    auto *surface = new Reusable3dCanvasSurface(page);
    surface->setGeometry(0, 0, 100, 100);
    // The hidden client's view is a panel of the surface that a window layout hides.
    auto *panel = new QWidget(surface);
    panel->setGeometry(0, 0, 100, 100);
    Reusable3dCanvasView canvas(page);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));

    auto gone = squareClientForCanvasTest(kBlue, 1, -10);
    placeClientOnWidget(*gone, *surface);
    gone->contextProvider = [] { return nullptr; };
    auto failing = squareClientForCanvasTest(kBlue, 1, -5);
    placeClientOnWidget(*failing, *surface);
    failing->beforeRender = [](scene::GlRenderer &) { throw std::runtime_error("broken"); };
    auto red = squareClientForCanvasTest(kRed, 1, 0);
    placeClientOnWidget(*red, *surface);
    auto green = squareClientForCanvasTest(kGreen, 0.5f, 1);
    placeClientOnWidget(*green, *panel);
    canvas.controller().addClients({gone, failing, red, green});

    panel->hide();
    QImage frame = surface->grabFramebuffer();
    EXPECT_EQ(surface->lastDrawnClientCount(), 1);
    EXPECT_EQ(frame.pixel(50, 50), kRed);

    panel->show();
    canvas.controller().render();
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->lastDrawnClientCount() == 2; }, 1000));
    frame = surface->grabFramebuffer();
    EXPECT_EQ(frame.pixel(50, 50), kGreen);
    EXPECT_EQ(frame.pixel(5, 5), kRed);
}

TEST_F(Reusable3dCanvasGlTest, ScrolledCellClipsItsViewAndAViewScrolledOutIsNotDrawn)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto *page = new QWidget;
    page->setFixedSize(200, 160);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    auto *scroll = new QScrollArea(page);
    scroll->setGeometry(0, 0, 200, 100);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setFixedSize(200, 400);
    auto *firstCell = new Render3dContentView(std::make_shared<SquareRendererForCanvasTest>(kRed),
                                              QStringLiteral("first"), list);
    firstCell->setGeometry(0, 0, 200, 150);
    auto *lastCell = new Render3dContentView(std::make_shared<SquareRendererForCanvasTest>(kGreen),
                                             QStringLiteral("last"), list);
    lastCell->setGeometry(0, 250, 200, 150);
    scroll->setWidget(list);
    Reusable3dCanvasView canvas(page);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    EXPECT_EQ(canvas.controller().clients().size(), 2u);

    scroll->verticalScrollBar()->setValue(100);
    QTest::qWait(50);
    // Paint once more after the scroll so both views saw their new place.
    firstCell->surface()->grabFramebuffer();
    lastCell->surface()->grabFramebuffer();
    EXPECT_EQ(firstCell->surface()->lastDrawnClientCount(), 1);
    EXPECT_EQ(lastCell->surface()->lastDrawnClientCount(), 0);
    EXPECT_DOUBLE_EQ(firstCell->client()->cameraRenderingInfo->viewportInfo.top(), -100);

    const QImage window = canvas.grab().toImage();
    EXPECT_EQ(window.pixel(100, 10), kRed);
    EXPECT_EQ(window.pixel(100, 45), kRed);
    EXPECT_NE(window.pixel(100, 60), kRed);
    EXPECT_NE(window.pixel(100, 60), kGreen);
    EXPECT_EQ(window.pixel(100, 130), 0xffffffff);
    EXPECT_EQ(window.pixel(100, 90), window.pixel(100, 60));
}

TEST_F(Reusable3dCanvasGlTest, WidgetsAboveA3dAreaStayVisible)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto *page = new QWidget;
    page->setFixedSize(100, 100);
    auto *view = new Render3dContentView(std::make_shared<SquareRendererForCanvasTest>(kRed),
                                         QStringLiteral("area"), page);
    view->setGeometry(0, 0, 100, 100);
    auto *label = new QLabel;
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(kBlue));
    label->setPalette(palette);
    auto *above = new DrawAboveReusable3dCanvasView(label, QStringLiteral("label"), page);
    above->setGeometry(60, 60, 30, 30);
    view->raise();
    Reusable3dCanvasView canvas(page);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    QTest::qWait(50);
    const QImage window = canvas.grab().toImage();
    EXPECT_EQ(window.pixel(20, 20), kRed);
    EXPECT_EQ(window.pixel(75, 75), kBlue);
}

TEST_F(Reusable3dCanvasGlTest, ContentViewReplacesAndReleasesItsClient)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto *page = new QWidget;
    page->setFixedSize(80, 80);
    auto firstRenderer = std::make_shared<SquareRendererForCanvasTest>(kRed);
    auto *view = new Render3dContentView(firstRenderer, QStringLiteral("content"), page);
    view->setGeometry(0, 0, 80, 80);
    Reusable3dCanvasView canvas(page);
    // Asked before the canvas is ready: nothing happens, the first pass draws it anyway.
    firstRenderer->requestRender();
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    EXPECT_EQ(view->surface()->grabFramebuffer().pixel(40, 40), kRed);
    EXPECT_GE(firstRenderer->viewportChanges, 1);

    const auto oldClient = view->client();
    view->setRenderer(std::make_shared<SquareRendererForCanvasTest>(kGreen));
    ASSERT_EQ(canvas.controller().clients().size(), 1u);
    EXPECT_NE(canvas.controller().clients().front(), oldClient);
    EXPECT_EQ(view->surface()->grabFramebuffer().pixel(40, 40), kGreen);
    const int passes = canvas.controller().passCount();
    firstRenderer->requestRender();
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.controller().passCount(), passes + 1) << "an unbound renderer asks nothing";

    delete view;
    EXPECT_TRUE(canvas.controller().clients().empty());
}

TEST_F(Reusable3dCanvasGlTest, FailedSetUpShowsTheErrorView)
{
    Reusable3dCanvasView canvas(new QLabel(QStringLiteral("layout")), nullptr,
                                [] { return std::optional<QString>(QStringLiteral("no GL")); });
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(waitForCanvasReady(canvas.controller()));
    EXPECT_EQ(canvas.controller().state(), Reusable3dCanvasController::State::Failed);
    EXPECT_TRUE(canvas.errorView()->isVisible());
    EXPECT_EQ(canvas.controller().errorMessage(), QStringLiteral("no GL"));
    canvas.controller().render();
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.controller().passCount(), 0);
}
