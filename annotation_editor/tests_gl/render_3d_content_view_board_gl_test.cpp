// 3D content inside a 2D board: the render content view following the board's zoom and pan,
// clipped to the board, and content drawn above the 3D area that follows the zoom.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"
#include "annotation_editor/shared_gpu_canvas/render_3d_content_view.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "board/bloc/board_bloc.h"
#include "board/components/wrapping_board_component.h"
#include "board/view/board_view.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"
#include "testing/gl_test_support.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace annotation_editor;

namespace {

constexpr QRgb kBoardRed = 0xffff0000;
constexpr QRgb kBoardGreen = 0xff00ff00;
constexpr QRgb kBoardBlue = 0xff0000ff;

std::shared_ptr<scene::Mesh> unlitPlaneForBoardTest(QRgb colour, float x)
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color =
        scene::Color{qRed(colour) / 255.0f, qGreen(colour) / 255.0f, qBlue(colour) / 255.0f, 1};
    auto mesh = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(2, 2), material);
    mesh->setPosition(x, 0, 0);
    return mesh;
}

// Red on the view's left half, green on its right half: an orthographic camera whose height
// is 2 and whose width follows the view's aspect (2:1 views see -2..2).
class HalvesRendererForBoardTest final : public Render3dContentViewRenderer
{
public:
    std::shared_ptr<Reusable3dCanvasClient>
    initialize(std::function<QWidget *()> contextProvider) override
    {
        auto sceneRoot = std::make_shared<scene::Scene>();
        sceneRoot->add(unlitPlaneForBoardTest(kBoardRed, -1));
        sceneRoot->add(unlitPlaneForBoardTest(kBoardGreen, 1));
        auto camera = std::make_shared<scene::OrthographicCamera>(-2, 2, 1, -1, 0.1f, 100.0f);
        camera->setPosition(0, 0, 10);
        camera->updateMatrixWorld();
        auto client = std::make_shared<Reusable3dCanvasClient>();
        client->scene = sceneRoot;
        client->cameraRenderingInfo = std::make_shared<CameraRenderingInfo>(camera);
        client->contextProvider = std::move(contextProvider);
        return client;
    }
};

// Paints a 10 x 10 blue square at its top-left corner, magnified by the board's zoom.
class ZoomedSquareForBoardTest final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.scale(DrawAboveReusableWhenInBoardCanvasView::boardScaleFor(this),
                      DrawAboveReusableWhenInBoardCanvasView::boardScaleFor(this));
        painter.fillRect(QRectF(0, 0, 10, 10), QColor(kBoardBlue));
    }
};

// A 200 x 100 board showing board units 0..200 x 0..100 at first, with one 100 x 50 widget at
// the origin that holds a render content view (nested, so a pan moves its parent only).
class BoardContentGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            gl->context->doneCurrent();
    }

    void buildPage(QWidget *above = nullptr)
    {
        page = new QWidget;
        page->setFixedSize(200, 100);
        container = new QWidget;
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new Render3dContentView(std::make_shared<HalvesRendererForBoardTest>(),
                                       QStringLiteral("on board"));
        layout->addWidget(view);
        board::BoardViewOptions options;
        options.components = {std::make_shared<board::WrappingBoardComponentAffectsInitialViewport>(
            container, QSizeF(100, 50), QPointF(0, 0))};
        if (above) {
            options.components.push_back(
                std::make_shared<board::WrappingBoardComponentAffectsInitialViewport>(
                    above, QSizeF(100, 50), QPointF(0, 0), 1));
        }
        options.initialViewPort = board::BoardViewport{QRectF(0, 0, 200, 100)};
        boardView = new board::BoardView(options, page);
        boardView->setGeometry(0, 0, 200, 100);
        canvas = std::make_unique<Reusable3dCanvasView>(page);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return canvas->controller().state() == Reusable3dCanvasController::State::Ready &&
                       board::transformationOf(boardView->bloc().state());
            },
            3000));
        // Board units on screen pixels one to one.
        board::ZoomPanRotateParams back;
        back.scale = 1 / transformation().canvasScale();
        back.focalPoint = Eigen::Vector4d(0, 0, 0, 1);
        transformBoard(back);
        panOnScreen(-transformation().toScreenVector(Eigen::Vector4d(0, 0, 0, 1)).x(),
                    -transformation().toScreenVector(Eigen::Vector4d(0, 0, 0, 1)).y());
        ASSERT_TRUE(transformation().matrix.isApprox(Eigen::Matrix4d::Identity(), 1e-12));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() == 100; }, 2000));
    }

    [[nodiscard]] board::BoardTransformation transformation() const
    {
        return *board::transformationOf(boardView->bloc().state());
    }
    void transformBoard(const board::ZoomPanRotateParams &params)
    {
        const board::BoardTransformation before = transformation();
        boardView->bloc().add(board::BoardTransform{board::ZoomPanRotate(params)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(transformation() == before); }, 2000));
    }
    void zoomAboutOrigin(double scale)
    {
        board::ZoomPanRotateParams zoom;
        zoom.scale = scale;
        zoom.focalPoint = Eigen::Vector4d(0, 0, 0, 1);
        transformBoard(zoom);
    }
    void panOnScreen(double dx, double dy = 0)
    {
        board::ZoomPanRotateParams pan;
        const double scale = transformation().canvasScale();
        pan.translation = Eigen::Vector4d(dx / scale, dy / scale, 0, 0);
        transformBoard(pan);
    }

    [[nodiscard]] QImage settledWindow()
    {
        QTest::qWait(50);
        view->surface()->grabFramebuffer();
        return canvas->grab().toImage();
    }

    std::unique_ptr<testing_support::GlContext> gl;
    QWidget *page = nullptr;
    QWidget *container = nullptr;
    Render3dContentView *view = nullptr;
    board::BoardView *boardView = nullptr;
    std::unique_ptr<Reusable3dCanvasView> canvas;
};

} // namespace

TEST_F(BoardContentGlTest, ContentViewFollowsZoomAndPanAndDrawsOnlyWhatShowsThroughTheBoard)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    buildPage();
    QImage window = settledWindow();
    EXPECT_EQ(window.pixel(25, 25), kBoardRed);
    EXPECT_EQ(window.pixel(75, 25), kBoardGreen);
    EXPECT_NE(window.pixel(150, 75), kBoardRed);
    EXPECT_EQ(view->surface()->size(), QSize(100, 50));

    // Zoomed by 4 about the origin: the view is 400 x 200 and only its left half shows.
    zoomAboutOrigin(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() == 400; }, 2000));
    window = settledWindow();
    const auto &info = *view->client()->cameraRenderingInfo;
    EXPECT_DOUBLE_EQ(info.viewportInfo.width(), 400);
    EXPECT_EQ(info.viewportInfo.visibleRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(view->surface()->geometry(), QRect(0, 0, 200, 100))
        << "the GL surface never grows beyond its board";
    EXPECT_EQ(window.pixel(10, 10), kBoardRed);
    EXPECT_EQ(window.pixel(150, 75), kBoardRed);
    EXPECT_EQ(window.pixel(195, 95), kBoardRed);

    // Panned by 100 screen pixels: the view's parent moves, the view itself gets no move event.
    panOnScreen(-100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.viewportInfo.left() == -100; }, 2000));
    window = settledWindow();
    EXPECT_EQ(view->surface()->geometry(), QRect(100, 0, 200, 100));
    EXPECT_EQ(window.pixel(50, 50), kBoardRed);
    EXPECT_EQ(window.pixel(150, 50), kBoardGreen);

    // Panned until the view is out of the board: nothing is drawn and the camera is untouched.
    const scene::Mat4 projection = info.camera->projectionMatrix();
    panOnScreen(-500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->surface()->isVisible(); }, 2000));
    QTest::qWait(50);
    EXPECT_TRUE(info.camera->projectionMatrix().isApprox(projection));
    window = canvas->grab().toImage();
    EXPECT_NE(window.pixel(50, 50), kBoardRed);
    EXPECT_NE(window.pixel(150, 50), kBoardGreen);

    // Back in sight.
    panOnScreen(600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->surface()->isVisible(); }, 2000));
    window = settledWindow();
    EXPECT_EQ(view->surface()->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(window.pixel(50, 50), kBoardRed);
    EXPECT_EQ(window.pixel(150, 50), kBoardRed);
}

TEST_F(BoardContentGlTest, ContentDrawnAboveTheCanvasInABoardFollowsItsZoom)
{
    if (!gl) {
        GL_TEST_REQUIRE_CONTEXT(context);
    }
    auto board = std::make_unique<board::BoardBloc>();
    // A wrapper over a board that is not ready draws at scale 1.
    DrawAboveReusableWhenInBoardCanvasView notReady(*board, new QWidget, QStringLiteral("idle"));
    EXPECT_EQ(notReady.boardScale(), 1.0);
    EXPECT_EQ(notReady.objectName(),
              QStringLiteral("DrawAboveReusable: DrawAboveReusableWhenInBoardCanvasView: idle"));

    auto *above = new QWidget;
    auto *layout = new QVBoxLayout(above);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *square = new ZoomedSquareForBoardTest;
    square->setAttribute(Qt::WA_TranslucentBackground);
    // The wrapper needs the page's board, which the page creates: place it after.
    buildPage(above);
    auto *wrapper = new DrawAboveReusableWhenInBoardCanvasView(boardView->bloc(), square,
                                                               QStringLiteral("square"));
    layout->addWidget(wrapper);
    std::vector<double> scales;
    QObject::connect(wrapper, &DrawAboveReusableWhenInBoardCanvasView::boardScaleChanged,
                     [&scales](double scale) { scales.push_back(scale); });
    EXPECT_EQ(wrapper->boardScale(), 1.0);
    QImage window = settledWindow();
    EXPECT_EQ(window.pixel(5, 5), kBoardBlue) << "above the 3D drawing";
    EXPECT_EQ(window.pixel(15, 15), kBoardRed);

    zoomAboutOrigin(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wrapper->boardScale() == 2.0; }, 2000));
    window = settledWindow();
    EXPECT_EQ(window.pixel(15, 15), kBoardBlue);
    EXPECT_EQ(window.pixel(25, 25), kBoardRed);
    EXPECT_EQ(scales, std::vector<double>{2.0});
}
