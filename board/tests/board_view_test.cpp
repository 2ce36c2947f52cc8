#include "board/view/board_view.h"

#include "board/components/grid_component.h"
#include "board/components/painter_based_board_component.h"
#include "board/components/pre_loaded_image_component.h"
#include "board/components/wrapping_board_component.h"
#include "board_view_test_support.h"

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace board {
namespace {

using test_support::BoardTestHost;
using test_support::makeBoardTestHost;
using test_support::showBoardTestHost;

// Records the layer of every paint into a shared log.
class PaintOrderRecordingComponent final : public BoardComponent
{
public:
    PaintOrderRecordingComponent(double layer, std::shared_ptr<std::vector<double>> log)
        : BoardComponent(layer), m_log(std::move(log))
    {}
    void paint(QPainter &, const BoardPaintContext &) const override { m_log->push_back(layer()); }

private:
    std::shared_ptr<std::vector<double>> m_log;
};

struct TapPanRecord
{
    int taps = 0;
    int panStarts = 0;
    int panEnds = 0;
    QPointF panStartBoardPosition;
    QPointF lastPanBoardPosition;
};

struct TappableRectParams
{
    QRectF rect;
    bool operator==(const TappableRectParams &) const = default;
};

// A painter-based component that takes taps and primary-button drags inside its rectangle,
// optionally only where its own hit test says so.
class TappableRectComponent final : public PainterBasedBoardComponent<TappableRectParams>
{
public:
    TappableRectComponent(QRectF rect, std::shared_ptr<TapPanRecord> record,
                          std::optional<bool> hitTestAnswer = std::nullopt,
                          std::optional<Qt::CursorShape> cursorShape = std::nullopt,
                          double layer = 10)
        : PainterBasedBoardComponent(TappableRectParams{rect}, layer), m_record(std::move(record)),
          m_hitTestAnswer(hitTestAnswer), m_cursorShape(cursorShape)
    {}
    [[nodiscard]] QRectF computeObjectRect(const BoardTransformation &) const override
    {
        return paintParams().rect;
    }
    void paintOnCanvas(QPainter &painter, const QSizeF &,
                       const BoardTransformation &) const override
    {
        painter.fillRect(paintParams().rect, Qt::red);
    }
    [[nodiscard]] std::optional<bool> checkHitTest(const QPointF &,
                                                   const BoardTransformation &) const override
    {
        return m_hitTestAnswer;
    }
    [[nodiscard]] bool handlesTap() const override { return true; }
    void tap(QWidget *) const override { ++m_record->taps; }
    [[nodiscard]] bool handlesPan(Qt::MouseButtons buttons) const override
    {
        return buttons & (Qt::LeftButton | Qt::RightButton);
    }
    void panStart(QWidget *, const BoardPanStart &start) const override
    {
        ++m_record->panStarts;
        m_record->panStartBoardPosition = start.boardPosition;
    }
    void panUpdate(QWidget *, const BoardPanUpdate &update) const override
    {
        m_record->lastPanBoardPosition = update.boardPosition;
    }
    void panEnd(QWidget *) const override { ++m_record->panEnds; }
    [[nodiscard]] std::optional<Qt::CursorShape> cursor() const override { return m_cursorShape; }

private:
    std::shared_ptr<TapPanRecord> m_record;
    std::optional<bool> m_hitTestAnswer;
    std::optional<Qt::CursorShape> m_cursorShape;
};

BoardViewOptions originCentredBoardOptions(BoardComponents components = {})
{
    BoardViewOptions options;
    options.components = std::move(components);
    options.initialViewPort = BoardViewport{QRectF()};
    return options;
}

void sendBoardWheel(QWidget *view, QPoint position, int angleDeltaY)
{
    QWheelEvent wheel(position, view->mapToGlobal(position), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    testing_support::processEvents();
}

void dragBoardMouse(QWidget *view, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(view, button, {}, from);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(view, from + (to - from) * i / steps);
    testing_support::processEvents();
    QTest::mouseRelease(view, button, {}, to);
    testing_support::processEvents();
}

TEST(BoardViewInput, WheelZoomsAboutThePointerWithinTheLimits)
{
    BoardViewOptions options = originCentredBoardOptions();
    options.scaleConfig.maxViewportSize = QSizeF(800, 800);
    BoardTestHost host = makeBoardTestHost(options);
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    const QPoint pointer(120, 80);
    const QPointF boardUnderPointer = host.transformation().globalOffsetToBoard(pointer);

    sendBoardWheel(host.view, pointer, 120);
    EXPECT_NEAR(host.transformation().canvasScale(), 1.3, 1e-12) << "one notch up zooms in by 1.3";
    const QPointF stillUnder = host.transformation().globalOffsetToBoard(pointer);
    EXPECT_NEAR(stillUnder.x(), boardUnderPointer.x(), 1e-9);
    EXPECT_NEAR(stillUnder.y(), boardUnderPointer.y(), 1e-9);

    for (int i = 0; i < 20; ++i)
        sendBoardWheel(host.view, pointer, -120);
    // Zooming out stops once one side (the shorter one here) reaches the largest viewport.
    const QSizeF viewport = host.transformation().boardViewport().rect.size();
    EXPECT_NEAR(viewport.height(), 800, 1e-9);
    EXPECT_NEAR(host.transformation().canvasScale(), 300.0 / 800, 1e-12);
}

TEST(BoardViewInput, DragPansAndHoldsTheClosedHand)
{
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions());
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    EXPECT_EQ(host.view->cursor().shape(), Qt::OpenHandCursor);

    QTest::mousePress(host.view, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(host.view->isGrabbing());
    EXPECT_EQ(host.view->cursor().shape(), Qt::ClosedHandCursor);
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(host.view, QPoint(100 + 10 * i, 100 + 6 * i));
    testing_support::processEvents();
    EXPECT_EQ(host.view->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(host.view, Qt::LeftButton, {}, QPoint(150, 130));
    testing_support::processEvents();

    EXPECT_EQ(host.screenOf(QPointF(0, 0)), QPointF(250, 180));
    EXPECT_DOUBLE_EQ(host.transformation().canvasScale(), 1);
    EXPECT_FALSE(host.view->isGrabbing());
    EXPECT_EQ(host.view->cursor().shape(), Qt::OpenHandCursor);
}

TEST(BoardViewInput, ClosedHandWinsOverTheDefaultCursorWhileAButtonIsHeld)
{
    BoardViewOptions options = originCentredBoardOptions();
    options.defaultCursor = Qt::CrossCursor;
    BoardTestHost host = makeBoardTestHost(options);
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    EXPECT_EQ(host.view->cursor().shape(), Qt::CrossCursor);
    QTest::mousePress(host.view, Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(host.view->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(host.view, Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(host.view->cursor().shape(), Qt::CrossCursor);
}

struct BoardPinchCase
{
    const char *name;
    bool zoomSupported;
    double expectedScale;
    QPointF expectedOriginOnScreen;
};

TEST(BoardViewInput, TwoFingerPinchZoomsAboutItsCentreOrOnlyPans)
{
    const BoardPinchCase cases[] = {
        // Spread from 100 to 200 apart about (200, 150), then the pair moves 20 px right.
        {"zoom on", true, 2.0, QPointF(220, 150)},
        {"zoom off", false, 1.0, QPointF(220, 150)},
    };
    for (const BoardPinchCase &c : cases) {
        SCOPED_TRACE(c.name);
        BoardViewOptions options = originCentredBoardOptions();
        options.zoomSupported = c.zoomSupported;
        BoardTestHost host = makeBoardTestHost(options);
        ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
        QPointingDevice *touchscreen = QTest::createTouchDevice();
        QTest::touchEvent(host.view, touchscreen)
            .press(0, QPoint(150, 150))
            .press(1, QPoint(250, 150));
        testing_support::processEvents();
        for (int i = 1; i <= 5; ++i) {
            QTest::touchEvent(host.view, touchscreen)
                .move(0, QPoint(150 - 10 * i, 150))
                .move(1, QPoint(250 + 10 * i, 150));
            testing_support::processEvents();
        }
        QTest::touchEvent(host.view, touchscreen)
            .move(0, QPoint(120, 150))
            .move(1, QPoint(320, 150));
        testing_support::processEvents();
        QTest::touchEvent(host.view, touchscreen)
            .release(0, QPoint(120, 150))
            .release(1, QPoint(320, 150));
        testing_support::processEvents();

        EXPECT_NEAR(host.transformation().canvasScale(), c.expectedScale, 1e-9);
        const QPointF origin = host.screenOf(QPointF(0, 0));
        EXPECT_NEAR(origin.x(), c.expectedOriginOnScreen.x(), 1e-9);
        EXPECT_NEAR(origin.y(), c.expectedOriginOnScreen.y(), 1e-9);
    }
}

TEST(BoardViewInput, NativeZoomGestureZoomsAboutItsPosition)
{
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions());
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    const QPointF at(300, 150);
    const QPointF boardUnder = host.transformation().globalOffsetToBoard(at);
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent gesture(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                    host.view->mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(host.view, &gesture);
        testing_support::processEvents();
    };
    send(Qt::BeginNativeGesture, 0);
    send(Qt::ZoomNativeGesture, 0.5);
    send(Qt::ZoomNativeGesture, 0.2);
    send(Qt::EndNativeGesture, 0);
    EXPECT_NEAR(host.transformation().canvasScale(), 1.8, 1e-12);
    const QPointF stillUnder = host.transformation().globalOffsetToBoard(at);
    EXPECT_NEAR(stillUnder.x(), boardUnder.x(), 1e-9);
    EXPECT_NEAR(stillUnder.y(), boardUnder.y(), 1e-9);
}

TEST(BoardViewInput, WheelDoesNothingWithZoomOff)
{
    BoardViewOptions options = originCentredBoardOptions();
    options.zoomSupported = false;
    BoardTestHost host = makeBoardTestHost(options);
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    const BoardTransformation before = host.transformation();
    sendBoardWheel(host.view, QPoint(50, 50), 120);
    EXPECT_EQ(host.transformation(), before);
}

TEST(BoardViewInput, ResizeKeepsTheMatrix)
{
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions());
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    test_support::zoomBoardAboutOrigin(host.bloc(), 2);
    const Eigen::Matrix4d before = host.transformation().matrix;
    host.window->resize(600, 500);
    host.view->resize(600, 500);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return host.transformation().widgetAndWindowSize.widgetRect.size() == QSizeF(600, 500);
    }));
    EXPECT_EQ(host.transformation().matrix, before);
    EXPECT_EQ(host.transformation().widgetAndWindowSize.windowSize, QSizeF(600, 500));
}

TEST(BoardViewComponents, StackByLayerWhateverTheListOrder)
{
    auto log = std::make_shared<std::vector<double>>();
    const BoardComponents components{std::make_shared<PaintOrderRecordingComponent>(10, log),
                                     std::make_shared<PaintOrderRecordingComponent>(-100, log),
                                     std::make_shared<PaintOrderRecordingComponent>(-50, log)};
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions(components));
    ASSERT_TRUE(showBoardTestHost(host, QSize(200, 200)));
    log->clear();
    (void)host.view->grab();
    EXPECT_EQ(*log, (std::vector<double>{-100, -50, 10}));
}

TEST(BoardViewComponents, TapsAndDragsReachOnlyTheComponentUnderThePointer)
{
    auto record = std::make_shared<TapPanRecord>();
    auto component =
        std::make_shared<TappableRectComponent>(rectFromEdges(100, 100, 140, 120), record);
    BoardViewOptions options;
    options.components = {component};
    options.initialViewPort = BoardViewport{QRectF(0, 0, 400, 300)};
    BoardTestHost host = makeBoardTestHost(options);
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    // Make board and screen coordinates equal.
    host.bloc().add(BoardUpdated{{component}, std::nullopt});
    Eigen::Matrix4d identity = Eigen::Matrix4d::Identity();
    const double scale = host.transformation().canvasScale();
    ZoomPanRotateParams back;
    back.scale = 1 / scale;
    back.focalPoint = Eigen::Vector4d(0, 0, 0, 1);
    host.bloc().add(BoardTransform{ZoomPanRotate(back)});
    testing_support::processEvents();
    const QPointF shift = host.screenOf(QPointF(0, 0));
    ZoomPanRotateParams pan;
    pan.translation = vectorToVector4(-shift);
    host.bloc().add(BoardTransform{ZoomPanRotate(pan)});
    testing_support::processEvents();
    ASSERT_TRUE(host.transformation().matrix.isApprox(identity, 1e-12));

    EXPECT_TRUE(host.view->componentsAt(QPointF(50, 50)).empty()) << "nothing over an empty area";
    ASSERT_EQ(host.view->componentsAt(QPointF(120, 110)).size(), 1u);

    QTest::mouseClick(host.view, Qt::LeftButton, {}, QPoint(150, 110));
    EXPECT_EQ(record->taps, 0) << "outside the rectangle the hit test is not asked";
    QTest::mouseClick(host.view, Qt::LeftButton, {}, QPoint(120, 110));
    EXPECT_EQ(record->taps, 1) << "without a hit test anything inside the rectangle is a hit";

    const Eigen::Matrix4d beforeDrag = host.transformation().matrix;
    dragBoardMouse(host.view, QPoint(110, 105), QPoint(160, 135));
    EXPECT_EQ(record->panStarts, 1);
    EXPECT_EQ(record->panEnds, 1);
    EXPECT_EQ(record->panStartBoardPosition, QPointF(110, 105))
        << "the drag starts where the button went down";
    EXPECT_EQ(record->lastPanBoardPosition, QPointF(160, 135));
    EXPECT_EQ(record->taps, 1);
    EXPECT_EQ(host.transformation().matrix, beforeDrag)
        << "the board did not pan under the component";

    dragBoardMouse(host.view, QPoint(300, 200), QPoint(320, 210));
    EXPECT_EQ(record->panStarts, 1);
    EXPECT_EQ(host.screenOf(QPointF(0, 0)), QPointF(20, 10)) << "a drag on the empty area pans";
}

TEST(BoardViewComponents, HitTestDecidesInsideTheRectangle)
{
    auto record = std::make_shared<TapPanRecord>();
    auto refusing =
        std::make_shared<TappableRectComponent>(QRectF(-50, -50, 100, 100), record, false);
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions({refusing}));
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    EXPECT_TRUE(host.view->componentsAt(QPointF(200, 150)).empty());
    QTest::mouseClick(host.view, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(record->taps, 0);
}

TEST(BoardViewComponents, ComponentCursorShowsOverTheComponentOnly)
{
    auto record = std::make_shared<TapPanRecord>();
    auto handle = std::make_shared<TappableRectComponent>(QRectF(-10, -10, 20, 20), record,
                                                          std::nullopt, Qt::SizeAllCursor);
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions({handle}));
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    QTest::mouseMove(host.view, QPoint(200, 150));
    EXPECT_EQ(host.view->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(host.view, QPoint(20, 20));
    EXPECT_EQ(host.view->cursor().shape(), Qt::OpenHandCursor);
}

class SwitchableImagesVisibility final : public BoardImagesVisibility
{
public:
    [[nodiscard]] bool imagesVisible() const override { return m_visible; }
    void setVisible(bool visible)
    {
        m_visible = visible;
        Q_EMIT changed();
    }

private:
    bool m_visible = true;
};

TEST(BoardViewComponents, ImageHidesAndShowsWithTheVisibility)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(0, 200, 0));
    SwitchableImagesVisibility visibility;
    auto component = std::make_shared<PreLoadedImageComponentWithVisibilityChange>(
        image, QPointF(-20, -15), kBoardImageLayer, visibility);
    EXPECT_EQ(component->rectForViewportComputation(), QRectF(-20, -15, 40, 30));
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions({component}));
    ASSERT_TRUE(showBoardTestHost(host, QSize(200, 200)));
    const auto centrePixel = [&] { return host.view->grab().toImage().pixelColor(100, 100); };
    EXPECT_EQ(centrePixel(), QColor(0, 200, 0));
    int paints = 0;
    struct PaintCounter : QObject
    {
        int *count;
        explicit PaintCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    host.view->installEventFilter(&counter);
    visibility.setVisible(false);
    ASSERT_TRUE(testing_support::waitUntil([&] { return paints > 0; }));
    EXPECT_NE(centrePixel(), QColor(0, 200, 0));
}

TEST(BoardViewComponents, WrappingWidgetDecidesTheInitialViewportAndFollowsTheBoard)
{
    auto *label = new QLabel(QStringLiteral("card"));
    label->setObjectName(QStringLiteral("wrapped-card"));
    QPointer<QLabel> watched(label);
    auto card = std::make_shared<WrappingBoardComponentAffectsInitialViewport>(
        label, QSizeF(200, 100), QPointF(100, 50));
    EXPECT_EQ(card->rectForViewportComputation(), QRectF(100, 50, 200, 100));
    BoardViewOptions options;
    options.components = {card};
    options.initialViewPort = WrapInitialComponentsViewport{};
    BoardTestHost host = makeBoardTestHost(std::move(options));
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 200)));

    // The wrapped rectangle fills the 2:1 view, so the widget covers it.
    ASSERT_EQ(label->parentWidget(), host.view);
    EXPECT_TRUE(label->isVisible());
    const QRect initial = label->geometry();
    EXPECT_NEAR(initial.center().x(), 200, 2);
    EXPECT_NEAR(initial.center().y(), 100, 2);
    EXPECT_NEAR(initial.width(), 400, 8);
    EXPECT_EQ(
        QRectF(host.screenOf(QPointF(100, 50)), host.screenOf(QPointF(300, 150))).toAlignedRect(),
        initial);

    // A zoom moves and scales the same widget; it is never made again.
    sendBoardWheel(host.view, QPoint(200, 100), -120);
    ASSERT_TRUE(watched);
    EXPECT_NE(label->width(), initial.width());
    EXPECT_EQ(
        QRectF(host.screenOf(QPointF(100, 50)), host.screenOf(QPointF(300, 150))).toAlignedRect(),
        label->geometry());

    // Leaving the board hides the widget without deleting it.
    host.view->setComponents({});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !label->isVisible(); }));
    EXPECT_TRUE(watched);
    host.view->setComponents({card});
    ASSERT_TRUE(testing_support::waitUntil([&] { return label->isVisible(); }));
}

TEST(BoardViewComponents, ImageFollowsTheColourAdjustmentsProvidedAboveTheBoard)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(100, 100, 100));
    auto component =
        std::make_shared<PreLoadedImageComponent>(image, QPointF(-20, -15), kBoardImageLayer);

    // Without adjustments the image is drawn as it is.
    BoardTestHost plain = makeBoardTestHost(originCentredBoardOptions({component}));
    ASSERT_TRUE(showBoardTestHost(plain, QSize(200, 200)));
    EXPECT_EQ(plain.view->grab().toImage().pixelColor(100, 100), QColor(100, 100, 100));

    kestrum::common::ImageColorTransformationCubit colors;
    BoardTestHost host;
    host.window = std::make_unique<QWidget>();
    kestrum::common::provideToTree(*host.window, &colors);
    host.view = new BoardView(originCentredBoardOptions({component}), host.window.get());
    ASSERT_TRUE(showBoardTestHost(host, QSize(200, 200)));
    const auto centrePixel = [&] { return host.view->grab().toImage().pixelColor(100, 100); };
    EXPECT_EQ(centrePixel(), QColor(100, 100, 100)) << "neutral adjustments change nothing";

    colors.setBrightness(0.2);
    ASSERT_TRUE(testing_support::waitUntil([&] { return centrePixel().red() > 140; }));
    EXPECT_NEAR(centrePixel().red(), 151, 1);
    colors.setBrightness(0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return centrePixel().red() == 100; }));
}

TEST(BoardViewComponents, OnlyABoardThatOwnsItsBlocPassesNewComponentsOn)
{
    const BoardComponents first{std::make_shared<BoardComponent>(1)};
    const BoardComponents second{std::make_shared<BoardComponent>(2)};
    BoardTestHost owning = makeBoardTestHost(originCentredBoardOptions(first));
    ASSERT_TRUE(showBoardTestHost(owning, QSize(100, 100)));
    owning.view->setComponents(second);
    testing_support::processEvents();
    EXPECT_TRUE(sameBoardComponents(componentsOf(owning.bloc().state()), second));

    BoardBloc callerBloc(first);
    BoardTestHost shown = test_support::makeBoardTestHostFromBloc(callerBloc);
    ASSERT_TRUE(showBoardTestHost(shown, QSize(100, 100)));
    shown.view->setComponents(second);
    testing_support::processEvents();
    EXPECT_TRUE(sameBoardComponents(componentsOf(callerBloc.state()), first));
    shown.window.reset();
    EXPECT_FALSE(callerBloc.isClosed()) << "the caller closes its own bloc";
}

TEST(BoardViewComponents, PointerHitsTheTopmostComponentFirstAndNothingOverEmptyAreas)
{
    auto record = std::make_shared<TapPanRecord>();
    auto below = std::make_shared<TappableRectComponent>(QRectF(-50, -50, 100, 100), record,
                                                         std::nullopt, std::nullopt, 20);
    auto above = std::make_shared<TappableRectComponent>(QRectF(0, 0, 100, 100), record,
                                                         std::nullopt, std::nullopt, 30);
    BoardTestHost host = makeBoardTestHost(originCentredBoardOptions({above, below}));
    ASSERT_TRUE(showBoardTestHost(host, QSize(400, 300)));
    const BoardComponents overBoth = host.view->componentsAt(QPointF(225, 175));
    ASSERT_EQ(overBoth.size(), 2u);
    EXPECT_EQ(overBoth[0], above);
    EXPECT_EQ(overBoth[1], below);
    EXPECT_EQ(host.view->componentsAt(QPointF(160, 120)), BoardComponents{below});
    EXPECT_TRUE(host.view->componentsAt(QPointF(380, 20)).empty());
}

TEST(BoardComponentUtils, ComponentsOfOneKindAreEqualByLayer)
{
    EXPECT_TRUE(BoardComponent(3).equals(BoardComponent(3)));
    EXPECT_FALSE(BoardComponent(3).equals(BoardComponent(4)));
    EXPECT_FALSE(BoardComponent(kBoardGridLayer).equals(GridComponent()))
        << "different kinds differ even on one layer";
    const BoardComponents list{std::make_shared<BoardComponent>(1),
                               std::make_shared<GridComponent>()};
    EXPECT_TRUE(sameBoardComponents(
        list, {std::make_shared<BoardComponent>(1), std::make_shared<GridComponent>()}));
    EXPECT_FALSE(sameBoardComponents(
        list, {std::make_shared<GridComponent>(), std::make_shared<BoardComponent>(1)}));
    EXPECT_FALSE(sameBoardComponents(list, {std::make_shared<BoardComponent>(1)}));
}

TEST(BoardComponentUtils, MostBottomPointOfTheWrappingComponents)
{
    class WrappedRect final : public BoardComponent,
                              public ParticipatesInWrappingViewportComputation
    {
    public:
        explicit WrappedRect(QRectF rect) : m_rect(rect) {}
        [[nodiscard]] QRectF rectForViewportComputation() const override { return m_rect; }

    private:
        QRectF m_rect;
    };
    EXPECT_EQ(getMostBottomDyPoint({std::make_shared<WrappedRect>(rectFromEdges(0, -50, 10, -20)),
                                    std::make_shared<WrappedRect>(rectFromEdges(0, 0, 10, 300)),
                                    std::make_shared<BoardComponent>()}),
              QPointF(0, 300));
    EXPECT_EQ(getMostBottomDyPoint({std::make_shared<BoardComponent>()}), QPointF(0, 0));
    EXPECT_EQ(getMostBottomDyPoint({std::make_shared<WrappedRect>(rectFromEdges(0, -50, 10, -20))}),
              QPointF(0, 0));
    EXPECT_EQ(PlusCardComponent().rectForViewportComputation(), QRectF(0, 0, 550, 500));
}

} // namespace
} // namespace board
