#include "annotation_editor/editor/widgets/board_components/box_handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components_factory.h"
#include "annotation_editor/editor/widgets/board_components/polyline_edge_selection_handle_board_component.h"

#include "annotation_editor/tools/box/box_handles.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/models/board_transformation.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace annotation_editor::test {
namespace {

using kestrum::common::Point2d;
using kestrum::common::Polyline2dEdge;
using kestrum::common::Polyline2dVertex;

// A 400 x 300 view showing the board at `scale` with its origin at the view's top-left.
board::BoardTransformation handleTestTransformation(double scale)
{
    board::BoardTransformation transformation;
    transformation.matrix(0, 0) = scale;
    transformation.matrix(1, 1) = scale;
    transformation.matrix(2, 2) = scale;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 400, 300), QSizeF(400, 300)};
    return transformation;
}

// Paints the component as the board does and keeps a PNG of it next to the test's temp files.
QImage probeHandle(const board::BoardComponent &component, double scale, const QString &name)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const board::BoardTransformation transformation = handleTestTransformation(scale);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        component.paint(painter, board::BoardPaintContext{transformation, QSizeF(400, 300)});
    }
    static QTemporaryDir probes;
    image.save(QDir(probes.path()).filePath(name + QStringLiteral(".png")));
    return image;
}

HandlePtr defaultHandleAt(QPointF position, bool selected,
                          std::vector<HandleActionPtr> actions = {})
{
    return HandlePtr(std::make_shared<DefaultHandle>("d", position, std::move(actions), selected));
}

TEST(HandleBoardComponents, SquaresKeepTheirScreenSizeUntilTheCap)
{
    const QPointF at(100, 100);
    const Polyline2dEdge edge{Polyline2dVertex(Point2d{90, 90}),
                              Polyline2dVertex(Point2d{110, 90})};
    struct Case
    {
        const char *name;
        std::shared_ptr<board::PainterBasedBoardComponentBase> component;
        double sideAtOne;
        double sideAtFifth;
    };
    const Case cases[] = {
        {"default", std::make_shared<DefaultHandleBoardComponent>(defaultHandleAt(at, false)), 16,
         40},
        {"vertex selection",
         std::make_shared<Polyline2dVertexSelectionHandleBoardComponent>(
             HandlePtr(std::make_shared<Polyline2dVertexSelectionHandle>(
                 Polyline2dVertex(Point2d{100, 100})))),
         24, 40},
        {"split side",
         std::make_shared<SplitSideHandleBoardComponent>(HandlePtr(
             std::make_shared<SplitSideHandle>(QPointF(90, 100), 0, QPointF(110, 100), 1))),
         16, 40},
        {"segmentation point",
         std::make_shared<SegmentationPointHandleBoardComponent>(
             HandlePtr(std::make_shared<SegmentationPointHandle>(SegmentationPoint{100, 100}))),
         20, 50},
        {"segmentation corner",
         std::make_shared<SegmentationRectCornerHandleBoardComponent>(
             HandlePtr(std::make_shared<SegmentationRectCornerHandle>(RectCorner::topLeft, at))),
         12, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF atOne = c.component->computeObjectRect(handleTestTransformation(1));
        EXPECT_DOUBLE_EQ(atOne.width(), c.sideAtOne);
        EXPECT_EQ(atOne.center(), at);
        EXPECT_DOUBLE_EQ(c.component->computeObjectRect(handleTestTransformation(0.2)).width(),
                         c.sideAtFifth);
    }
    (void)edge;
}

TEST(HandleBoardComponents, DefaultHandleFillsWhenSelectedAndKeepsItsStrokeOnScreen)
{
    struct Case
    {
        const char *name;
        double scale;
        bool selected;
    };
    const Case cases[] = {
        {"selected at 1", 1, true}, {"outlined at 1", 1, false}, {"outlined at 0.2", 0.2, false}};
    const QColor handleColor = QColor::fromRgba(kEditorHandleColor);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The handle sits at (100, 100) on screen at either scale.
        const QPointF boardPosition = QPointF(100, 100) / c.scale;
        const DefaultHandleBoardComponent component(defaultHandleAt(boardPosition, c.selected));
        const QImage image =
            probeHandle(component, c.scale, QString::fromUtf8(c.name).replace(' ', '_'));
        const double screenSide = c.scale == 1 ? 16 : 8;
        const int edge = static_cast<int>(100 - screenSide / 2);
        EXPECT_EQ(QColor(image.pixel(100, edge)).rgb(), handleColor.rgb());
        EXPECT_EQ(qAlpha(image.pixel(100, 100)), c.selected ? 255 : 0);
        // Two screen pixels of stroke on either side of the outline, whatever the zoom.
        EXPECT_EQ(qAlpha(image.pixel(100, edge - 3)), 0);
    }
}

TEST(HandleBoardComponents, TapsAndDragsFollowEachHandlesRules)
{
    const auto move = HandleActionPtr(std::make_shared<MoveHandleAction>());
    const DefaultHandleBoardComponent withActions(defaultHandleAt({0, 0}, false, {move}));
    const DefaultHandleBoardComponent withoutActions(defaultHandleAt({0, 0}, false));
    EXPECT_TRUE(withActions.handlesTap());
    EXPECT_FALSE(withoutActions.handlesTap());
    EXPECT_TRUE(withoutActions.handlesPan(Qt::LeftButton));
    EXPECT_EQ(withoutActions.cursor(), Qt::ArrowCursor);
    EXPECT_EQ(withActions.layer(), 50);

    const SplitSideHandleBoardComponent split(
        HandlePtr(std::make_shared<SplitSideHandle>(QPointF(0, 0), 0, QPointF(10, 0), 1)));
    EXPECT_TRUE(split.handlesTap());
    EXPECT_FALSE(split.handlesPan(Qt::LeftButton));
    EXPECT_EQ(split.cursor(), Qt::PointingHandCursor);

    const SegmentationRectCornerHandleBoardComponent corner(HandlePtr(
        std::make_shared<SegmentationRectCornerHandle>(RectCorner::topRight, QPointF(0, 0))));
    EXPECT_EQ(corner.cursor(), Qt::SizeBDiagCursor);
    EXPECT_TRUE(corner.handlesPan(Qt::LeftButton));
}

TEST(HandleBoardComponents, ATapOnAHandleWithActionsFlipsItsSelectionInTheEditor)
{
    EditorFixture fixture(EditorFixture::Options{{fakeFigure("a")}});
    const auto move = HandleActionPtr(std::make_shared<MoveHandleAction>());
    const HandlePtr handle = defaultHandleAt({5, 5}, false, {move});
    fixture.tool->handles = {handle};
    fixture.editor->onFigureActivated(fixture.editor->state().figures[0]);
    fixture.settle();
    QWidget board;
    kestrum::common::provideToTree(board, fixture.editor.get());
    const DefaultHandleBoardComponent component(handle);
    component.tap(&board);
    fixture.settle();
    const auto &handles = fixture.editor->state().activeFigureToolState->handles;
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_TRUE(handles[0]->selected());
}

TEST(HandleBoardComponents, MovableHandleTakesThePointerOnItsKnobOnly)
{
    const MovableHandleBoardComponent component(
        HandlePtr(std::make_shared<MovableHandle>("m", QPointF(100, 100))),
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme(),
        std::make_shared<NoOpCoordinatesProcessor>());
    const auto transformation = handleTestTransformation(1);
    // s = 30 (a tenth of the 300-unit side): the knob is centred on (160, 160).
    EXPECT_TRUE(component.isHitAt(QPointF(160, 160), transformation));
    EXPECT_FALSE(component.isHitAt(QPointF(101, 101), transformation));
    EXPECT_EQ(component.computeObjectRect(transformation), QRectF(100, 100, 75, 75));
    probeHandle(component, 1, "movable");
}

TEST(EdgeSelectionHandleBoardComponent, HitsAPointedBandAroundTheEdge)
{
    const auto edgeHandle = [](Point2d a, Point2d b, bool mode) {
        return HandlePtr(std::make_shared<Polyline2dEdgeSelectionHandle>(
            Polyline2dEdge{Polyline2dVertex(a), Polyline2dVertex(b)}, mode));
    };
    const Polyline2dEdgeSelectionHandleBoardComponent straight(
        edgeHandle({100, 100}, {200, 100}, false));
    const auto atOne = handleTestTransformation(1);
    struct Case
    {
        const char *name;
        QPointF point;
        bool hit;
    };
    const Case cases[] = {
        {"on the edge", {150, 100}, true},
        {"9 px across", {150, 109}, true},
        {"11 px across", {150, 111}, true},
        {"13 px across", {150, 113}, false},
        {"beyond the tip", {98, 100}, false},
        {"inside the 12 px tip", {106, 103}, true},
        {"outside the tip's slope", {104, 108}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(straight.isHitAt(c.point, atOne), c.hit);
    }
    // The area is kept for equal transformations and rebuilt for a new one.
    EXPECT_EQ(straight.pathBuilds(), 1);
    (void)straight.isHitAt(QPointF(150, 100), handleTestTransformation(1));
    EXPECT_EQ(straight.pathBuilds(), 1);
    (void)straight.isHitAt(QPointF(150, 100), handleTestTransformation(0.2));
    EXPECT_EQ(straight.pathBuilds(), 2);
    // At 0.2, 24 px are 120 units: the band stays 44 units wide.
    EXPECT_DOUBLE_EQ(straight.computeObjectRect(handleTestTransformation(0.2)).height(), 44);

    const Polyline2dEdgeSelectionHandleBoardComponent collapsed(
        edgeHandle({50, 50}, {50, 50}, true));
    EXPECT_FALSE(collapsed.isHitAt(QPointF(50, 50), atOne));
    // Tips are min(w, length) / 2 long: 5 units for a 10-unit edge.
    const QPainterPath shortEdge =
        Polyline2dEdgeSelectionHandleBoardComponent::chordHexagon({0, 0}, {10, 0}, 24);
    EXPECT_EQ(shortEdge.elementAt(1), QPointF(5, 12));

    // Outside edge-selection mode an unselected edge draws nothing but can be tapped.
    EXPECT_TRUE(straight.handlesTap());
    const QImage hidden = probeHandle(straight, 1, "edge_hidden");
    EXPECT_EQ(qAlpha(hidden.pixel(150, 112)), 0);
    const Polyline2dEdgeSelectionHandleBoardComponent shown(
        edgeHandle({100, 100}, {200, 100}, true));
    const QImage faint = probeHandle(shown, 1, "edge_mode");
    EXPECT_GT(qAlpha(faint.pixel(150, 112)), 0);
}

} // namespace
} // namespace annotation_editor::test

namespace annotation_editor::test {
namespace {

class UnpaintedFakeHandle final : public HandleOf<UnpaintedFakeHandle>
{
public:
    UnpaintedFakeHandle() : HandleOf("unpainted", false) {}
};

TEST(HandleBoardComponentsFactory, ChoosesByExactClassAndRefusesUnknownHandles)
{
    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const CoordinatesProcessorPtr processor = std::make_shared<NoOpCoordinatesProcessor>();
    const auto component =
        HandleBoardComponentsFactory::get(defaultHandleAt({1, 1}, false), processor, theme);
    EXPECT_NE(dynamic_cast<const DefaultHandleBoardComponent *>(component.get()), nullptr);
    const auto aiming = HandleBoardComponentsFactory::get(
        HandlePtr(std::make_shared<AimingScreenSpaceHandle>(Qt::AlignCenter)), processor, theme);
    EXPECT_EQ(aiming->layer(), 51);
    try {
        (void)HandleBoardComponentsFactory::get(HandlePtr(std::make_shared<UnpaintedFakeHandle>()),
                                                processor, theme);
        FAIL() << "an unknown handle class was accepted";
    } catch (const std::logic_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Handle not supported: "));
    }
}

} // namespace
} // namespace annotation_editor::test

namespace annotation_editor::test {
namespace {

const kestrum::common::DoubleRect kHandleTestBox{100, 100, 300, 200};

HandlePtr boxEdgeHandle(BoxEdge edge, bool moveMode = false)
{
    return HandlePtr(std::make_shared<BoxEdgeHandle>(edge, kHandleTestBox, moveMode));
}

// Screen offsets from the box, turned into board points at the case's scale (origin at 0).
TEST(BoxHandleBoardComponents, EdgeAndMoveBandsHitByScreenDistance)
{
    const BoxEdgeHandleBoardComponent top(boxEdgeHandle(BoxEdge::top));
    const BoxEdgeHandleBoardComponent left(boxEdgeHandle(BoxEdge::left));
    const MoveBoxHandleBoardComponent move(HandlePtr(
        std::make_shared<MoveBoxHandle>(kestrum::common::BoxData::fromRect(kHandleTestBox))));
    struct Case
    {
        const char *name;
        const board::BoardComponent *component;
        double scale;
        QPointF point;
        bool hit;
    };
    const Case cases[] = {
        {"top: 9 px out", &top, 1, {200, 91}, true},
        {"top: 11 px out", &top, 1, {200, 89}, false},
        {"top: 9 px in", &top, 1, {200, 109}, true},
        {"top: 11 px in", &top, 1, {200, 111}, false},
        {"top: within the left end zone", &top, 1, {110, 95}, false},
        {"top: just past the left end zone", &top, 1, {113, 95}, true},
        {"top: within the right end zone", &top, 1, {290, 95}, false},
        {"top at 2: 9 px out", &top, 2, {200, 95.5}, true},
        {"top at 2: 11 px out", &top, 2, {200, 94.5}, false},
        {"top at 2: 12 px end zone is 6 units", &top, 2, {105, 99}, false},
        {"top at 2: past the end zone", &top, 2, {107, 99}, true},
        {"left: 9 px out", &left, 1, {91, 150}, true},
        {"left: 11 px out", &left, 1, {89, 150}, false},
        {"left: within the top end zone", &left, 1, {95, 105}, false},
        {"move: box centre", &move, 1, {200, 150}, false},
        {"move: 3 px inside the border", &move, 1, {200, 103}, true},
        {"move: 3 px outside the border", &move, 1, {200, 97}, true},
        {"move: 5 px outside the border", &move, 1, {200, 95}, false},
        {"move: 5 px inside the border", &move, 1, {200, 105}, false},
        {"move at 0.5: 7 units inside is 3.5 px", &move, 0.5, {200, 107}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.component->isHitAt(c.point, handleTestTransformation(c.scale)), c.hit);
    }
    EXPECT_EQ(move.computeObjectRect(handleTestTransformation(1)), QRectF(96, 96, 208, 108));
    EXPECT_EQ(top.computeObjectRect(handleTestTransformation(0.5)), QRectF(124, 80, 152, 40));
}

TEST(BoxHandleBoardComponents, CursorsFollowTheCornerOrEdgeUnlessInMoveMode)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<const PainterBasedHandleBoardComponent> component;
        Qt::CursorShape cursor;
    };
    const auto corner = [](BoxCorner which, bool moveMode) {
        return std::make_shared<BoxCornerHandleBoardComponent>(
            HandlePtr(std::make_shared<BoxCornerHandle>(which, moveMode, QPointF(100, 100))));
    };
    const auto edge = [](BoxEdge which, bool moveMode) {
        return std::make_shared<BoxEdgeHandleBoardComponent>(boxEdgeHandle(which, moveMode));
    };
    const Case cases[] = {
        {"top-left corner", corner(BoxCorner::topLeft, false), Qt::SizeFDiagCursor},
        {"bottom-right corner", corner(BoxCorner::bottomRight, false), Qt::SizeFDiagCursor},
        {"top-right corner", corner(BoxCorner::topRight, false), Qt::SizeBDiagCursor},
        {"bottom-left corner", corner(BoxCorner::bottomLeft, false), Qt::SizeBDiagCursor},
        {"corner in move mode", corner(BoxCorner::topLeft, true), Qt::SizeAllCursor},
        {"top edge", edge(BoxEdge::top, false), Qt::SizeVerCursor},
        {"bottom edge", edge(BoxEdge::bottom, false), Qt::SizeVerCursor},
        {"left edge", edge(BoxEdge::left, false), Qt::SizeHorCursor},
        {"right edge", edge(BoxEdge::right, false), Qt::SizeHorCursor},
        {"top edge in move mode", edge(BoxEdge::top, true), Qt::SizeAllCursor},
        {"right edge in move mode", edge(BoxEdge::right, true), Qt::SizeAllCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.component->cursor(), c.cursor);
        EXPECT_TRUE(c.component->handlesPan(Qt::LeftButton));
        EXPECT_FALSE(c.component->handlesTap());
    }
    EXPECT_EQ(corner(BoxCorner::topLeft, false)->layer(), 50);
    EXPECT_EQ(edge(BoxEdge::top, false)->layer(), 49);
}

TEST(BoxHandleBoardComponents, CornerAndEdgeMarkersKeepTheirScreenSize)
{
    const QColor handleColor = QColor::fromRgba(kEditorHandleColor);
    for (const double scale : {1.0, 0.2}) {
        SCOPED_TRACE(scale);
        // The corner sits at (100, 100) on screen; min(12 px, 44) is 12 px at 1, 44 units
        // (8.8 px) at 0.2.
        const BoxCornerHandleBoardComponent corner(HandlePtr(std::make_shared<BoxCornerHandle>(
            BoxCorner::topLeft, false, QPointF(100, 100) / scale)));
        const double side = scale == 1 ? 12 : 44;
        EXPECT_DOUBLE_EQ(corner.computeObjectRect(handleTestTransformation(scale)).width(), side);
        const QImage cornerImage =
            probeHandle(corner, scale, QStringLiteral("box_corner_%1").arg(scale));
        EXPECT_EQ(QColor(cornerImage.pixel(100, 100)).rgb(), handleColor.rgb());
        // White outline, 2 px on screen at either scale, at the square's edge.
        const int outline = static_cast<int>(100 - side * scale / 2);
        EXPECT_EQ(QColor(cornerImage.pixel(100, outline)).rgb(), QColor(Qt::white).rgb());
        EXPECT_EQ(qAlpha(cornerImage.pixel(100, outline - 2)), 0);

        // The top edge of a box whose top lies 50 px down: a 20 x 6 px bar in its middle.
        const kestrum::common::DoubleRect box{50 / scale, 50 / scale, 250 / scale, 150 / scale};
        const BoxEdgeHandleBoardComponent edge(
            HandlePtr(std::make_shared<BoxEdgeHandle>(BoxEdge::top, box, false)));
        const QImage edgeImage = probeHandle(edge, scale, QStringLiteral("box_edge_%1").arg(scale));
        EXPECT_EQ(QColor(edgeImage.pixel(150, 50)).rgb(), handleColor.rgb());
        EXPECT_EQ(QColor(edgeImage.pixel(145, 50)).rgb(), handleColor.rgb());
        EXPECT_EQ(qAlpha(edgeImage.pixel(165, 50)), 0);
        EXPECT_EQ(qAlpha(edgeImage.pixel(150, 56)), 0);
    }
    // The move band paints nothing.
    const MoveBoxHandleBoardComponent move(HandlePtr(
        std::make_shared<MoveBoxHandle>(kestrum::common::BoxData::fromRect(kHandleTestBox))));
    const QImage moveImage = probeHandle(move, 1, QStringLiteral("box_move"));
    EXPECT_EQ(moveImage, [] {
        QImage empty(400, 300, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }());
}

TEST(BoxHandles, UidsOrderAndFactoryComponents)
{
    const auto corners = BoxCornerHandle::createAllCorners(kHandleTestBox, false);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[1]->uid(), "box_corner_topRight");
    EXPECT_EQ(corners[1]->position(), QPointF(300, 100));
    EXPECT_EQ(corners[2]->position(), QPointF(100, 200));
    EXPECT_EQ(corners[0]->handleOrderInUi(), 100);
    const auto edges = BoxEdgeHandle::createAllEdges(kHandleTestBox, true);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[2]->uid(), "box_edge_left");
    EXPECT_EQ(edges[2]->handleOrderInUi(), 50);

    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const CoordinatesProcessorPtr processor = std::make_shared<NoOpCoordinatesProcessor>();
    EXPECT_NE(dynamic_cast<const BoxCornerHandleBoardComponent *>(
                  HandleBoardComponentsFactory::get(HandlePtr(corners[0]), processor, theme).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<const BoxEdgeHandleBoardComponent *>(
                  HandleBoardComponentsFactory::get(HandlePtr(edges[0]), processor, theme).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<const MoveBoxHandleBoardComponent *>(
                  HandleBoardComponentsFactory::get(
                      HandlePtr(std::make_shared<MoveBoxHandle>(
                          kestrum::common::BoxData::fromRect(kHandleTestBox))),
                      processor, theme)
                      .get()),
              nullptr);
}

} // namespace
} // namespace annotation_editor::test
