#include "annotation_editor/editor/view/image_annotation_editor.h"

#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"
#include "annotation_editor/editor/common_editor_cubit.h"
#include "annotation_editor/editor/editor_records.h"
#include "annotation_editor/editor/widgets/colors/image_color_controls.h"
#include "annotation_editor/editor/widgets/colors/image_color_controls_sheet.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/bloc/board_bloc.h"
#include "board/view/board_view.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/http_test_server.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QCoroTask>

namespace annotation_editor::test {
namespace {

using kestrum::common::Point2d;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

QByteArray imageEditorPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FigurePtr imageEditorPolygon(const QString &uid, std::vector<Point2d> points)
{
    PolygonFigureAttributes attributes;
    attributes.stroke = StrokeAttributes{QColor(Qt::red), ScreenSize{2}};
    attributes.fill = FillAttributes{QColor(255, 0, 0, 60)};
    return FigurePtr(std::make_shared<PolygonFigure>(
        uid, kestrum::common::Polyline2d::fromVerticesPositionsList(true, points), attributes));
}

// A polygon tool stand-in that records what the screen hands to board-following tools.
class BoardFollowingFakeTool final : public ToolCubitWithCallbackHandlers,
                                     public ImageEditorBoardAttachedTool
{
public:
    BoardFollowingFakeTool()
        : ToolCubitWithCallbackHandlers(
              ToolStatePtr(std::make_shared<FakeIdleToolState>(typeid(PolygonFigure))))
    {}
    void activate(FigurePtr figure) override
    {
        activated.push_back(figure);
        publish(ToolStatePtr(editState(typeid(PolygonFigure), figure)));
    }
    void onDeactivated() override
    {
        publish(ToolStatePtr(std::make_shared<FakeIdleToolState>(typeid(PolygonFigure))));
    }
    [[nodiscard]] bool canAddMoreFigures() const override { return true; }
    void attachBoardBloc(board::BoardBloc &bloc) override { boards.push_back(&bloc); }
    void attachDecodedImage(const QImage &image) override { imageSizes.push_back(image.size()); }

    std::vector<FigurePtr> activated;
    std::vector<board::BoardBloc *> boards;
    std::vector<QSize> imageSizes;
    std::shared_ptr<FakeHandler> handler =
        std::make_shared<FakeHandler>(EditorCallbacksHandler::ProcessCoordinates());

protected:
    CallbackHandlers createEditorCallbacksHandlers(EditorCubit &) override
    {
        return {{std::type_index(typeid(FakeEditToolState)), handler}};
    }
};

struct ImageEditorEvents
{
    QStringList order;
    std::optional<QSize> info;
    bool disposedCalled = false;
    bool disposedWithEditor = false;
    bool editorOpenWhenDisposed = false;
};

// The screen in a 1000 x 750 window, its image served by the local HTTP server.
struct ImageEditorHost
{
    explicit ImageEditorHost(HttpTestServer &server, FigurePtr figureToEdit = {}, bool dark = false,
                             std::vector<FigurePtr> figures = {})
    {
        window = std::make_unique<QWidget>();
        kestrum::ui_kit::UIKitTheme::install(window.get(),
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        window->setAutoFillBackground(true);
        window->resize(1000, 750);
        auto tool = std::make_unique<BoardFollowingFakeTool>();
        this->tool = tool.get();
        ImageAnnotationEditor::Setup setup;
        setup.media = kestrum::common::NetworkImageInputMedia{server.url("/image.png").toString(),
                                                              std::nullopt};
        setup.onImageInfoLoaded = [this](const std::optional<NetworkImageInputMediaInfo> &info) {
            if (info)
                events.info =
                    QSize(static_cast<int>(info->width()), static_cast<int>(info->height()));
        };
        setup.editableFigures = FigureList(std::move(figures));
        setup.figureToEdit = std::move(figureToEdit);
        setup.figureTools.push_back({typeid(PolygonFigure), std::move(tool)});
        setup.handleActionPresentationMapper =
            std::make_shared<DefaultHandleActionToPresentationMapper>();
        setup.reports = reports;
        EditorCubitLifecycleCallbacks<CommonEditorCubit> callbacks;
        callbacks.onBoardBlocCreated = [this](board::BoardBloc &) { events.order << "board"; };
        callbacks.onEditorCubitCreated = [this](CommonEditorCubit &) { events.order << "editor"; };
        callbacks.onEditorCubitDisposed = [this](CommonEditorCubit *editor) {
            events.disposedCalled = true;
            events.disposedWithEditor = editor != nullptr;
            events.editorOpenWhenDisposed = editor && !editor->isClosed();
        };
        setup.lifecycleCallbacks = callbacks;
        setup.nonCanvasBuilder = [this](QWidget &, const std::vector<EditorActionConfig> &configs) {
            chromeActionCount = static_cast<int>(configs.size());
        };
        editor = new ImageAnnotationEditor(std::move(setup), window.get());
        editor->setGeometry(0, 0, 1000, 750);
        window->show();
    }

    [[nodiscard]] bool waitForBoard() const
    {
        return testing_support::waitUntil(
            [this] {
                return editor->boardBloc() &&
                       std::holds_alternative<board::BoardReady>(editor->boardBloc()->state());
            },
            15000);
    }

    ImageEditorEvents events;
    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    BoardFollowingFakeTool *tool = nullptr;
    int chromeActionCount = -1;
    std::unique_ptr<QWidget> window;
    ImageAnnotationEditor *editor = nullptr;
};

TEST(ImageAnnotationEditor, ShowsAServedImageWholeThenBuildsTheBoardBeforeTheEditor)
{
    HttpTestServer server;
    server.route("GET", "/image.png",
                 HttpResponse::text(200, imageEditorPng(4000, 3000), "image/png"));
    ImageEditorHost host(server);
    EXPECT_EQ(host.editor->boardBloc(), nullptr);
    try {
        (void)host.editor->boardTransformation();
        FAIL() << "a transformation before the image loaded";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "BoardBloc is not initialized. Cannot get board transformation "
                                   "before image loads.");
    }
    ASSERT_TRUE(host.waitForBoard());
    EXPECT_EQ(host.events.info, QSize(4000, 3000));
    EXPECT_EQ(host.events.order, (QStringList{"board", "editor"}));
    // 0.99 of min(1000 / 4000, 750 / 3000).
    EXPECT_NEAR(host.editor->boardTransformation().matrix(0, 0), 0.2475, 1e-9);
    // The host's chrome gets its actions and the brightness and contrast action.
    EXPECT_EQ(host.chromeActionCount, 1);
    EXPECT_EQ(host.tool->boards.size(), 1u);
    EXPECT_EQ(host.tool->imageSizes, (std::vector<QSize>{QSize(4000, 3000)}));
    // Panning far away stops where the image's 99 % rectangle just leaves the view.
    const Eigen::Matrix4d before = host.editor->boardTransformation().matrix;
    board::ZoomPanRotateParams pan;
    pan.translation = Eigen::Vector4d(100000, 0, 0, 0);
    host.editor->boardBloc()->add(board::BoardTransform{board::ZoomPanRotate(pan)});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return host.editor->boardTransformation().matrix != before; }));
    const board::BoardTransformation panned = host.editor->boardTransformation();
    const double keptLeft = panned.toScreenVector(board::coordinatesToVector4(QPointF(20, 15))).x();
    const double keptRight =
        panned.toScreenVector(board::coordinatesToVector4(QPointF(3980, 15))).x();
    EXPECT_LT(std::min(std::abs(keptLeft - 1000), std::abs(keptRight)), 1.0);
    // Snapped to whole pixels inside the image.
    EXPECT_EQ(host.editor->editorCubit()->state().coordinatesProcessor->process(QPointF(-5, 10.6)),
              QPointF(0, 11));
}

TEST(ImageAnnotationEditor, AFigureToEditIsActivatedAndFillsAThirdOfTheView)
{
    HttpTestServer server;
    server.route("GET", "/image.png",
                 HttpResponse::text(200, imageEditorPng(4000, 3000), "image/png"));
    const FigurePtr figure = imageEditorPolygon(
        "edit", {Point2d{100, 100}, Point2d{200, 100}, Point2d{200, 150}, Point2d{100, 150}});
    EXPECT_EQ(ImageAnnotationEditor::figureToEditViewport(figure), QRectF(0, 50, 300, 150));
    ImageEditorHost host(server, figure);
    ASSERT_TRUE(host.waitForBoard());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::abs(host.editor->boardTransformation().matrix(0, 0) - 0.2475) > 1e-6; }));
    const board::BoardTransformation transformation = host.editor->boardTransformation();
    // min(1000 / 300, 750 / 150) x 0.99, centred on the figure.
    EXPECT_NEAR(transformation.matrix(0, 0), 3.3, 1e-9);
    EXPECT_EQ(transformation.boardViewport().rect.center(), QPointF(150, 125));
    ASSERT_EQ(host.tool->activated.size(), 1u);
    EXPECT_EQ(host.tool->activated[0]->uid(), "edit");
    const auto &active = host.editor->editorCubit()->state().activeFigureToolState;
    ASSERT_TRUE(active);
    EXPECT_EQ(active->figure->uid(), "edit");

    // A figure without a rectangle, or with an empty side, leaves the viewport alone.
    EXPECT_FALSE(ImageAnnotationEditor::figureToEditViewport(fakeFigure("f")));
    EXPECT_FALSE(ImageAnnotationEditor::figureToEditViewport(
        imageEditorPolygon("flat", {Point2d{0, 10}, Point2d{50, 10}, Point2d{90, 10}})));
}

TEST(ImageAnnotationEditor, ClosingTellsTheHostFirstAndClosesOnlyWhatWasCreated)
{
    HttpTestServer server;
    server.route("GET", "/image.png", HttpResponse::text(200, imageEditorPng(64, 48), "image/png"));
    {
        ImageEditorHost host(server);
        ASSERT_TRUE(host.waitForBoard());
        QPointer<CommonEditorCubit> editor = host.editor->editorCubit();
        delete host.editor;
        EXPECT_TRUE(host.events.disposedCalled);
        EXPECT_TRUE(host.events.disposedWithEditor);
        EXPECT_TRUE(host.events.editorOpenWhenDisposed);
    }
    // An image that never arrives: the host hears of no editor.
    HttpTestServer silent;
    HttpResponse stalled = HttpResponse::text(200, "x");
    stalled.delayMs = 10000;
    silent.route("GET", "/image.png", stalled);
    ImageEditorHost host(silent);
    testing_support::processEvents();
    delete host.editor;
    EXPECT_TRUE(host.events.disposedCalled);
    EXPECT_FALSE(host.events.disposedWithEditor);
    EXPECT_TRUE(host.events.order.isEmpty());
}

TEST(ImageAnnotationEditor, AFailedLoadShowsTheErrorAndTryAgainLoadsOnce)
{
    HttpTestServer server;
    int attempts = 0;
    server.setHandler([&attempts](const testing_support::HttpRequest &) {
        ++attempts;
        return attempts <= 4 ? HttpResponse::text(404, "gone")
                             : HttpResponse::text(200, imageEditorPng(40, 30), "image/png");
    });
    ImageEditorHost host(server);
    QSignalSpy failed(host.editor, &ImageAnnotationEditor::loadingFailed);
    ASSERT_TRUE(testing_support::waitUntil([&] { return failed.count() == 1; }, 10000));
    auto *retry = host.editor->findChild<QPushButton *>("hv-image-annotation-editor-retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(host.editor->boardBloc(), nullptr);
    retry->click();
    // A second click while the load runs starts nothing more.
    host.editor->retryLoading();
    ASSERT_TRUE(host.waitForBoard());
    EXPECT_EQ(attempts, 5);
    EXPECT_EQ(host.events.info, QSize(40, 30));
}

TEST(ImageAnnotationEditor, KeysGoToTheEditorExceptWhileTypingOrInAnotherWindow)
{
    HttpTestServer server;
    server.route("GET", "/image.png", HttpResponse::text(200, imageEditorPng(64, 48), "image/png"));
    ImageEditorHost host(server,
                         imageEditorPolygon("k", {Point2d{1, 1}, Point2d{20, 1}, Point2d{20, 20}}));
    ASSERT_TRUE(host.waitForBoard());
    host.tool->handler->respond = [](const QString &call, const ToolStatePtr &) {
        return call == "onKeyEvent" ? OptionalToolStateStream(streamOf({})) : std::nullopt;
    };
    auto *field = new QLineEdit(host.window.get());
    auto *button = new QPushButton(host.window.get());
    button->setFocusPolicy(Qt::StrongFocus);
    field->show();
    button->show();
    host.window->activateWindow();
    button->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == button; }));
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(host.tool->handler->calls.count("onKeyEvent"), 2);
    field->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->text(), "b");
    EXPECT_EQ(host.tool->handler->calls.count("onKeyEvent"), 2);
    QWidget other;
    auto *otherButton = new QPushButton(&other);
    QTest::keyClick(otherButton, Qt::Key_A);
    EXPECT_EQ(host.tool->handler->calls.count("onKeyEvent"), 2);
}

TEST(ImageAnnotationEditor, TheColourActionOpensTheControlsOverTheImage)
{
    HttpTestServer server;
    server.route("GET", "/image.png",
                 HttpResponse::text(200, imageEditorPng(400, 300), "image/png"));
    ImageEditorHost host(server);
    ASSERT_TRUE(host.waitForBoard());
    const std::vector<EditorActionConfig> configs = host.editor->editorActionConfigs();
    ASSERT_EQ(configs.size(), 1u);
    ASSERT_NE(configs.back().cubit, nullptr);
    EXPECT_EQ(configs.back().cubit->actionState()->actionKey,
              TransformImageColorsEditorActionCubit::kActionKey);
    auto *action = SimpleCallbackEditorActionCubitProvider::findAction(
        host.editor, TransformImageColorsEditorActionCubit::kActionKey);
    ASSERT_NE(action, nullptr);
    action->onTriggered();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return host.window->findChild<ImageColorControlsSheet *>() != nullptr; }));
    auto *sheet = host.window->findChild<ImageColorControlsSheet *>();
    EXPECT_TRUE(sheet->isVisible());
    // The card lies along the bottom; the rest of the window stays visible.
    EXPECT_EQ(sheet->card()->geometry().bottom(), host.window->height() - 1);
    EXPECT_LT(sheet->card()->height(), host.window->height());
    // A press on the barrier closes the sheet; the adjustments stay open.
    QPointer<ImageColorControlsSheet> guard(sheet);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(guard && guard->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // The action opens it again.
    action->onTriggered();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return host.window->findChild<ImageColorControlsSheet *>() != nullptr; }));
}

TEST(ImageAnnotationEditor, ScreenshotsInLightAndDark)
{
    HttpTestServer server;
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor(70, 90, 110));
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 100, 300, 200), QColor(180, 160, 120));
        painter.fillRect(QRect(450, 300, 250, 200), QColor(60, 140, 80));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.route("GET", "/image.png", HttpResponse::text(200, bytes, "image/png"));
    const QString folder = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ImageEditorHost host(
            server, {}, dark,
            {imageEditorPolygon(
                 "a", {Point2d{100, 100}, Point2d{400, 100}, Point2d{400, 300}, Point2d{100, 300}}),
             imageEditorPolygon("b", {Point2d{450, 300}, Point2d{700, 320}, Point2d{600, 500}})});
        ASSERT_TRUE(host.waitForBoard());
        testing_support::processEvents(10);
        const QImage shot = host.window->grab().toImage();
        // The image fills the middle of the view at 1.2375: image point (250, 450) is plain.
        EXPECT_EQ(QColor(shot.pixel(314, 560)).rgb(), QColor(70, 90, 110).rgb());
        if (!folder.isEmpty())
            shot.save(
                QDir(folder).filePath(dark ? "image_editor_dark.png" : "image_editor_light.png"));
        // With the colour controls open the image stays visible above the sheet.
        SimpleCallbackEditorActionCubitProvider::findAction(
            host.editor, TransformImageColorsEditorActionCubit::kActionKey)
            ->onTriggered();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return host.window->findChild<ImageColorControlsSheet *>() != nullptr; }));
        testing_support::processEvents(10);
        const QImage withSheet = host.window->grab().toImage();
        EXPECT_EQ(QColor(withSheet.pixel(314, 100)).rgb(), QColor(70, 90, 110).rgb());
        if (!folder.isEmpty())
            withSheet.save(QDir(folder).filePath(dark ? "image_editor_colors_dark.png"
                                                      : "image_editor_colors_light.png"));
    }
}

} // namespace
} // namespace annotation_editor::test
