#include "annotation_editor/editor/widgets/board_components/editor_to_board_components_mapper.h"
#include "annotation_editor/editor/widgets/board_components/figure_board_components.h"
#include "annotation_editor/editor/widgets/board_components/handle_actions_board_component.h"
#include "annotation_editor/editor/widgets/board_components/handle_board_components.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/tools/box/box_figures.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"

#include "annotation_editor/tests/editor_test_support.h"

#include "board/bloc/board_bloc.h"
#include "board/components/grid_component.h"
#include "board/tests/board_view_test_support.h"

#include <QPainter>

namespace annotation_editor::test {
namespace {

using kestrum::common::Point2d;

FigurePtr mappingPolygon(const QString &uid, bool ignoresCorrections = false,
                         QColor color = QColor(255, 0, 0), double strokePixels = 2)
{
    PolygonFigureAttributes attributes;
    attributes.stroke = StrokeAttributes{color, ScreenSize{strokePixels}};
    attributes.ignoresNonSelectedStateCorrections = ignoresCorrections;
    return FigurePtr(std::make_shared<PolygonFigure>(
        uid,
        kestrum::common::Polyline2d::fromVerticesPositionsList(
            true, {Point2d{10, 10}, Point2d{110, 10}, Point2d{110, 60}, Point2d{10, 60}}),
        attributes));
}

EditorToBoardComponentsMapper::Setup mappingSetup(board::BoardBloc *bloc = nullptr)
{
    return {AnnotationEditorTheme::buildCommonAnnotationEditorTheme(),
            std::make_shared<NoOpCoordinatesProcessor>(),
            std::make_shared<DefaultHandleActionToPresentationMapper>(), bloc, nullptr};
}

struct MappedFigure
{
    QString uid;
    bool tap;
    double opacity;
    bool operator==(const MappedFigure &) const = default;
};

std::vector<MappedFigure> mappedFiguresOf(const board::BoardComponents &components)
{
    std::vector<MappedFigure> mapped;
    for (const auto &component : components) {
        if (const auto *figure =
                dynamic_cast<const PainterBasedFigureBoardComponent *>(component.get()))
            mapped.push_back({figure->figure()->uid(), figure->activatesOnTap(),
                              figure->corrections().extraOpacityModifier()});
    }
    return mapped;
}

TEST(EditorToBoardComponentsMapper, HiddenTypesSpareTheActiveHelperOverlayAndIgnoringFigures)
{
    EditorCanvasContent content;
    const NonSelectedStateCorrections hidden(0.5, {typeid(PolygonFigure)});
    content.nonSelectedStateCorrections = hidden;
    content.nonEditableFigures =
        FigureList({mappingPolygon("fixed"), mappingPolygon("fixed-ignoring", true)});
    content.figures = FigureList({mappingPolygon("other"), mappingPolygon("active")});
    content.activeFigure = mappingPolygon("active");
    content.helperFigures = {mappingPolygon("helper")};
    content.overlayFigures = FigureList({mappingPolygon("overlay")});
    const auto components =
        EditorToBoardComponentsMapper::createEditorBoardComponents(mappingSetup(), content);
    EXPECT_EQ(mappedFiguresOf(components), (std::vector<MappedFigure>{
                                               {"fixed-ignoring", false, 1.0},
                                               {"active", false, 1.0},
                                               {"active", false, 1.0},
                                               {"helper", true, 0.5},
                                               {"overlay", false, 1.0},
                                           }));

    // Without hidden types and without an active figure every editable figure activates on
    // tap with the content's corrections.
    content.nonSelectedStateCorrections = NonSelectedStateCorrections(0.5, {});
    content.activeFigure = {};
    content.helperFigures = {};
    content.overlayFigures = FigureList();
    content.nonEditableFigures = FigureList();
    EXPECT_EQ(mappedFiguresOf(EditorToBoardComponentsMapper::createEditorBoardComponents(
                  mappingSetup(), content)),
              (std::vector<MappedFigure>{{"other", true, 0.5}, {"active", true, 0.5}}));
}

TEST(EditorToBoardComponentsMapper, ReplacesOnlyTheEditorsComponentsAndDropsFailedUpdates)
{
    board::BoardBloc bloc;
    const auto grid = std::make_shared<board::GridComponent>();
    bloc.add(board::BoardUpdated{{grid}, std::nullopt});
    testing_support::processEvents();
    const auto setup = mappingSetup(&bloc);

    EditorCanvasContent content;
    content.figures = FigureList({mappingPolygon("a")});
    content.handles = {HandlePtr(
        std::make_shared<DefaultHandle>("h", QPointF(10, 10), std::vector<HandleActionPtr>{}))};
    EditorToBoardComponentsMapper::setComponentsToBoardBloc(setup, bloc, content);
    testing_support::processEvents();
    ASSERT_EQ(bloc.components().size(), 3u);
    EXPECT_EQ(bloc.components()[0], grid);

    // Empty content leaves only the board's own components.
    EditorToBoardComponentsMapper::setComponentsToBoardBloc(setup, bloc, {});
    testing_support::processEvents();
    ASSERT_EQ(bloc.components().size(), 1u);

    // A figure class without a component throws and the board keeps what it had.
    content.figures = FigureList({fakeFigure("unknown")});
    try {
        EditorToBoardComponentsMapper::setComponentsToBoardBloc(setup, bloc, content);
        FAIL() << "an unknown figure class was mapped";
    } catch (const std::logic_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Figure not supported: "));
    }
    testing_support::processEvents();
    EXPECT_EQ(bloc.components().size(), 1u);
}

TEST(EditorToBoardComponentsMapper, FollowsTheEditorContent)
{
    EditorFixture fixture(EditorFixture::Options{{mappingPolygon("p")}});
    board::BoardBloc bloc;
    EditorToBoardComponentsMapper mapper(
        *fixture.editor, AnnotationEditorTheme::buildCommonAnnotationEditorTheme(), bloc,
        std::make_shared<NoOpCoordinatesProcessor>(),
        std::make_shared<DefaultHandleActionToPresentationMapper>());
    testing_support::processEvents(5);
    EXPECT_EQ(mappedFiguresOf(bloc.components()), (std::vector<MappedFigure>{{"p", true, 1.0}}));
    fixture.editor->changeNonSelectedFiguresOpacity(0.3);
    testing_support::processEvents(5);
    EXPECT_EQ(mappedFiguresOf(bloc.components()), (std::vector<MappedFigure>{{"p", true, 0.3}}));
}

QImage probeFigure(const board::BoardComponent &component, double scale)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    board::BoardTransformation transformation;
    transformation.matrix(0, 0) = scale;
    transformation.matrix(1, 1) = scale;
    transformation.matrix(2, 2) = scale;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 300, 200), QSizeF(300, 200)};
    QPainter painter(&image);
    painter.scale(scale, scale);
    component.paint(painter, board::BoardPaintContext{transformation, QSizeF(300, 200)});
    return image;
}

TEST(PolygonFigureBoardComponent, StrokesKeepTheirScreenWidthAndFollowTheOpacity)
{
    struct Case
    {
        const char *name;
        double scale;
        double opacity;
    };
    const Case cases[] = {{"scale 1", 1, 1.0}, {"scale 0.2", 0.2, 1.0}, {"half opacity", 1, 0.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The polygon's top side lies 40 screen pixels down at either scale.
        const double top = 40 / c.scale;
        PolygonFigureAttributes attributes;
        attributes.stroke = StrokeAttributes{QColor(255, 0, 0), ScreenSize{4}};
        const FigurePtr figure(std::make_shared<PolygonFigure>(
            "p",
            kestrum::common::Polyline2d::fromVerticesPositionsList(
                true, {Point2d{top, top}, Point2d{5 * top, top}, Point2d{5 * top, 3 * top}}),
            attributes));
        const PolygonFigureBoardComponent component(
            figure, NonSelectedStateCorrections(c.opacity, {}), false, nullptr);
        EXPECT_FALSE(component.handlesTap());
        const QImage image = probeFigure(component, c.scale);
        const QRgb onLine = image.pixel(120, 40);
        EXPECT_NEAR(qAlpha(onLine), 255 * c.opacity, 3);
        EXPECT_EQ(qAlpha(image.pixel(120, 44)), 0);
    }
}

} // namespace
} // namespace annotation_editor::test

namespace annotation_editor::test {
namespace {

class UnpresentedFakeHandleAction final : public HandleAction
{
};

TEST(HandleActionsRing, PlacesOneThreeAndSixActionsAroundTheVertex)
{
    struct Case
    {
        const char *name;
        int count;
        std::vector<double> degrees;
    };
    const Case cases[] = {{"one", 1, {180}},
                          {"three", 3, {180, 250, 320}},
                          {"six", 6, {180, 240, 300, 360, 420, 480}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.count; ++i) {
            const double angle = c.degrees[i] * M_PI / 180;
            const QPointF offset = RadialWidgetsList::childOffset(i, c.count);
            EXPECT_NEAR(offset.x(), 48 * std::cos(angle), 1e-9);
            EXPECT_NEAR(offset.y(), 48 * std::sin(angle), 1e-9);
        }
    }
}

TEST(HandleActionsRing, KeepsItsScreenSizeSkipsUnpresentedActionsAndFollowsSelection)
{
    board::BoardBloc bloc;
    auto reports = std::make_shared<CaptureReportSink>();
    const auto move = HandleActionPtr(std::make_shared<MoveHandleAction>());
    const auto unknown = HandleActionPtr(std::make_shared<UnpresentedFakeHandleAction>());
    const HandlePtr selected(
        std::make_shared<DefaultHandle>("v", QPointF(100, 100), std::vector{move, unknown}, true));
    const HandleActionsBoardComponent ring(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme(), selected,
        std::make_shared<DefaultHandleActionToPresentationMapper>(), QPointF(100, 100), bloc,
        reports);
    EXPECT_EQ(ring.layer(), 51);
    // No board size yet: nothing to show.
    EXPECT_TRUE(ring.placedWidgetRect().isEmpty());

    auto host = board::test_support::makeBoardTestHostFromBloc(bloc);
    bloc.add(board::BoardReInit{
        {}, std::nullopt, std::nullopt, board::BoardViewport{QRectF(0, 0, 400, 400)}});
    ASSERT_TRUE(board::test_support::showBoardTestHost(host, QSize(400, 400)));
    const double scale = host.transformation().canvasScale();
    const QRectF rect = ring.placedWidgetRect();
    EXPECT_NEAR(rect.width() * scale, 144, 1e-9);
    EXPECT_EQ(rect.center(), QPointF(100, 100));

    auto *widget = qobject_cast<RadialWidgetsList *>(ring.placedWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->children().size(), 1u);
    EXPECT_TRUE(reports->hasMessageStartingWith("No presentation for handle action"));

    // Only a selected vertex with actions gets a ring.
    EditorCanvasContent content;
    const HandlePtr bare(
        std::make_shared<DefaultHandle>("b", QPointF(5, 5), std::vector<HandleActionPtr>{}, true));
    const HandlePtr unselected(
        std::make_shared<DefaultHandle>("u", QPointF(9, 9), std::vector{move}, false));
    content.handles = {selected, bare, unselected};
    const auto components =
        EditorToBoardComponentsMapper::createEditorBoardComponents(mappingSetup(&bloc), content);
    const auto rings = std::count_if(components.begin(), components.end(), [](const auto &c) {
        return dynamic_cast<const HandleActionsBoardComponent *>(c.get()) != nullptr;
    });
    EXPECT_EQ(components.size(), 4u);
    EXPECT_EQ(rings, 1);
}

} // namespace
} // namespace annotation_editor::test

namespace annotation_editor::test {
namespace {

TEST(PolygonBasedBoxFigureBoardComponent, ABoxIsHitNearItsBorderOnlyAndAPolygonBoxInside)
{
    const auto inner = std::make_shared<PolygonFigure>(
        "inner",
        kestrum::common::Polyline2d::fromVerticesPositionsList(
            true, {Point2d{0, 0}, Point2d{400, 0}, Point2d{400, 300}, Point2d{0, 300}}),
        PolygonFigureAttributes{});
    PolygonFigureBasedBoxFigureAttributes attributes;
    attributes.boxStroke = StrokeAttributes{QColor(Qt::green), ScreenSize{2}};
    const kestrum::common::DoubleRect box{0, 0, 400, 300};
    const auto processor = std::make_shared<NoOpCoordinatesProcessor>();
    const auto boxComponent = FigureBoardComponentsFactory::get(
        FigurePtr(std::make_shared<BoxFigure>("b", inner, box, attributes)), processor, {}, true);
    const auto polygonBoxComponent = FigureBoardComponentsFactory::get(
        FigurePtr(std::make_shared<PolygonBasedBoxFigure>("p", inner, box, attributes)), processor,
        {}, true);
    ASSERT_NE(dynamic_cast<const PolygonBasedBoxFigureBoardComponent *>(boxComponent.get()),
              nullptr);
    board::BoardTransformation transformation;
    transformation.widgetAndWindowSize = {QRectF(0, 0, 800, 600), QSizeF(800, 600)};
    EXPECT_TRUE(boxComponent->isHitAt(QPointF(200, 5), transformation));
    EXPECT_FALSE(boxComponent->isHitAt(QPointF(200, 150), transformation));
    EXPECT_TRUE(polygonBoxComponent->isHitAt(QPointF(200, 150), transformation));
    EXPECT_EQ(boxComponent->computeObjectRect(transformation), QRectF(0, 0, 400, 300));

    // Without a box the object rectangle is empty.
    const auto noBox = FigureBoardComponentsFactory::get(
        FigurePtr(std::make_shared<BoxFigure>("n", inner, std::nullopt, attributes)), processor, {},
        true);
    EXPECT_TRUE(noBox->computeObjectRect(transformation).isNull());
}

} // namespace
} // namespace annotation_editor::test
