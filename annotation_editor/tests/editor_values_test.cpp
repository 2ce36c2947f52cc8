#include "annotation_editor/editor/annotation_editor_settings_repository.h"
#include "annotation_editor/editor/board_component_paint_params.h"
#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/editor/non_selected_state_corrections.h"
#include "annotation_editor/editor/uid_generator.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tools/common/active_duration_tracker.h"
#include "annotation_editor/tools/common/handles_3d.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace annotation_editor {
namespace {

using test::CaptureReportSink;
using test::FakeFigure;

TEST(EditorText, WritesNumbersListsAndEnumerationsInTheEditorForm)
{
    EXPECT_EQ(numberText(12), "12.0");
    EXPECT_EQ(numberText(-3), "-3.0");
    EXPECT_EQ(numberText(0.1235), "0.1235");
    EXPECT_EQ(numberText(12.5), "12.5");
    EXPECT_EQ(enumText("PointerType", "primary"), "PointerType.primary");
    EXPECT_EQ(listText({"a", "b"}), "[a, b]");
    EXPECT_EQ(listText({}), "[]");
    EXPECT_EQ(className(typeid(FakeFigure)), "FakeFigure");
}

TEST(CoordinatesProcessor, RoundsSnapsAndClamps)
{
    struct Case
    {
        const char *name;
        CoordinatesProcessorPtr processor;
        QPointF input;
        QPointF expected;
    };
    const auto image =
        imageCoordinatesProcessor(EditorConfig{SnapToPixelCoordinatesRounding{}}, QSizeF(640, 480));
    const auto fractional = imageCoordinatesProcessor(
        EditorConfig{RoundToFractionalDigitsCountCoordinatesRounding{4}}, QSizeF(640, 480));
    const Case cases[] = {
        {"snap halves away from zero",
         std::make_shared<SnapToPixelCoordinatesProcessor>(),
         {2.5, -2.5},
         {3, -3}},
        {"round to four digits",
         std::make_shared<RoundToFractionalDigitsCoordinatesProcessor>(10000),
         {0.123456, -0.123456},
         {0.1235, -0.1235}},
        {"no-op", std::make_shared<NoOpCoordinatesProcessor>(), {-7.25, 1e6}, {-7.25, 1e6}},
        {"chain clamps before snapping, outside", image, {700.26, -3.2}, {640, 0}},
        {"chain clamps before snapping, inside", image, {12.7, 479.6}, {13, 480}},
        {"chain with four digits", fractional, {12.345678, 500}, {12.3457, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF result = c.processor->process(c.input);
        EXPECT_DOUBLE_EQ(result.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(result.y(), c.expected.y());
    }
}

TEST(UidGenerator, GivesDistinctVersionFourUuids)
{
    const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QString first = UidGenerator::getUid();
    const QString second = UidGenerator::getUid();
    EXPECT_NE(first, second);
    EXPECT_TRUE(pattern.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(pattern.match(second).hasMatch()) << second.toStdString();
}

TEST(AnnotationEditorSettingsRepository, ReadsDefaultsAndStoredValues)
{
    testing_support::TempTree tree;
    kestrum::core::PreferencesStore preferences(tree.filePath("prefs.ini"));
    AnnotationEditorSettingsRepository settings(preferences);

    EXPECT_TRUE(settings.getGroundSnapEnabled());
    EXPECT_EQ(settings.getPolygonPointPlacementMode(), PolygonPointPlacementMode::centerReticle);

    settings.saveGroundSnapEnabled(false);
    settings.savePolygonPointPlacementMode(PolygonPointPlacementMode::mouse);
    EXPECT_FALSE(settings.getGroundSnapEnabled());
    EXPECT_EQ(preferences.getString("_prefKey_polygon_pointPlacementMode"),
              QStringLiteral("mouse"));
    EXPECT_EQ(settings.getPolygonPointPlacementMode(), PolygonPointPlacementMode::mouse);

    settings.savePolygonPointPlacementMode(PolygonPointPlacementMode::centerReticle);
    EXPECT_EQ(preferences.getString("_prefKey_polygon_pointPlacementMode"),
              QStringLiteral("centerReticle"));

    for (const char *stored : {"Mouse", "MOUSE", "reticle", ""}) {
        SCOPED_TRACE(stored);
        preferences.setString("_prefKey_polygon_pointPlacementMode", QString::fromLatin1(stored));
        EXPECT_EQ(settings.getPolygonPointPlacementMode(),
                  PolygonPointPlacementMode::centerReticle);
    }
}

TEST(ActiveDurationTracker, CountsGapsBetweenTicksCappedAtFiveSeconds)
{
    kestrum::core::ManualClock clock;
    ActiveDurationTracker tracker([&clock] { return clock.monotonicMs(); });

    tracker.start();
    EXPECT_EQ(tracker.stop(), 0);

    tracker.start();
    tracker.tick();
    clock.advance(std::chrono::milliseconds(1000));
    tracker.tick();
    clock.advance(std::chrono::milliseconds(8000));
    tracker.tick();
    EXPECT_EQ(tracker.stop(), 6000);

    clock.advance(std::chrono::milliseconds(500));
    tracker.tick();
    EXPECT_EQ(tracker.accumulatedMs(), 6000);
    EXPECT_EQ(tracker.stop(), 6000);

    tracker.start();
    EXPECT_EQ(tracker.accumulatedMs(), 0);
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(tracker.stop(), 0);
}

TEST(NonSelectedStateCorrections, ScalesAlphaOnlyWhenTheFactorIsNotOne)
{
    QColor color(10, 20, 30);
    color.setAlphaF(0.8f);
    const QPen pen(color, 3.0);

    const QPen same = NonSelectedStateCorrections().applyToPaint(pen);
    EXPECT_EQ(same, pen);

    const QPen halved = NonSelectedStateCorrections(0.5, {}).applyToPaint(pen);
    EXPECT_NEAR(halved.color().alphaF(), 0.4, 0.005);
    EXPECT_EQ(halved.color().red(), 10);
    EXPECT_EQ(halved.color().green(), 20);
    EXPECT_EQ(halved.color().blue(), 30);
    EXPECT_EQ(halved.widthF(), 3.0);

    const QBrush transparent = NonSelectedStateCorrections(0.0, {}).applyToPaint(QBrush(color));
    EXPECT_EQ(transparent.color().alpha(), 0);
}

TEST(NonSelectedStateCorrections, HidesTypesAndComparesByValue)
{
    const NonSelectedStateCorrections hidden(0.7, {typeid(FakeFigure)});
    EXPECT_FALSE(hidden.isFigureTypeVisible(typeid(FakeFigure)));
    EXPECT_TRUE(hidden.isFigureTypeVisible(typeid(test::OtherFakeFigure)));
    EXPECT_EQ(hidden, NonSelectedStateCorrections(0.7, {typeid(FakeFigure)}));
    EXPECT_NE(hidden, NonSelectedStateCorrections(0.7, {}));
    EXPECT_EQ(hidden.copyWith(std::nullopt, std::nullopt), hidden);
    EXPECT_EQ(hidden.copyWith(1.0, std::nullopt).extraOpacityModifier(), 1.0);

    const auto figure = std::make_shared<const FakeFigure>("a", 1);
    const FigurePainterBasedBoardComponentPaintParams<FakeFigure> first{figure, hidden};
    const FigurePainterBasedBoardComponentPaintParams<FakeFigure> second{
        std::make_shared<const FakeFigure>("a", 1),
        NonSelectedStateCorrections(0.7, {typeid(FakeFigure)})};
    EXPECT_EQ(first, second);
    EXPECT_NE(first, (FigurePainterBasedBoardComponentPaintParams<FakeFigure>{figure, {}}));
}

TEST(BoardPaintKinds, NamesOneComponentPerKind)
{
    const auto handle = boardPaintKindFor("AimingScreenSpaceHandle");
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->isFigure);
    EXPECT_EQ(handle->component, "AimingHandleBoardComponent");
    const auto figure = boardPaintKindFor("PolygonFigure");
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->isFigure);
    EXPECT_FALSE(boardPaintKindFor("BoxFigure"));
    QStringList kinds;
    for (const auto &row : boardPaintKinds())
        kinds << row.kind;
    EXPECT_EQ(kinds.size(), QSet<QString>(kinds.begin(), kinds.end()).size());
}

TEST(Handles, CompareByTheirClassMembers)
{
    const HandlePtr movableA(std::make_shared<MovableHandle>("m", QPointF(1, 1)));
    const HandlePtr movableB(std::make_shared<MovableHandle>("m", QPointF(5, 5)));
    EXPECT_EQ(movableA, movableB);

    const std::vector<HandleActionPtr> actions{
        HandleActionPtr(std::make_shared<MoveHandleAction>()),
        HandleActionPtr(std::make_shared<DeleteHandleAction>())};
    const HandlePtr defaultA(std::make_shared<DefaultHandle>("d", QPointF(1, 1), actions));
    const HandlePtr defaultB(std::make_shared<DefaultHandle>("d", QPointF(2, 1), actions));
    const HandlePtr defaultOtherActions(
        std::make_shared<DefaultHandle>("d", QPointF(1, 1), std::vector<HandleActionPtr>{}));
    EXPECT_NE(defaultA, defaultB);
    EXPECT_NE(defaultA, defaultOtherActions);
    EXPECT_NE(defaultA, defaultA->copyWithSelected(true));
}

TEST(Handles, FormTheirUidsFromWhatTheyMark)
{
    const SegmentationPointHandle point({12, 3.5, SegmentationPointType::include});
    EXPECT_EQ(point.uid(), "seg-point-12.0-3.5-include");
    const SegmentationPointHandle moved({13, 3.5, SegmentationPointType::include});
    EXPECT_NE(moved.uid(), point.uid());

    const SegmentationRectCornerHandle corner(RectCorner::topLeft, {1, 1});
    const SegmentationRectCornerHandle movedCorner(RectCorner::topLeft, {9, 9});
    EXPECT_EQ(corner.uid(), "seg-rect-topLeft");
    EXPECT_EQ(movedCorner.uid(), corner.uid());

    const kestrum::common::Polyline2dVertex vertex({4, 5});
    const auto movable = MovableHandle::forPolylineVertex(vertex);
    EXPECT_EQ(movable->uid(),
              "MovableHandle for vertex " + vertex.uid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(movable->position(), QPointF(4, 5));
    EXPECT_FALSE(movable->selected());

    const kestrum::common::Polyline2dVertex end({10, 5});
    const kestrum::common::Polyline2dEdge edge{vertex, end, {}, std::nullopt};
    const Polyline2dEdgeSelectionHandle edgeHandle(edge, true);
    EXPECT_EQ(edgeHandle.uid(),
              vertex.uid.toString(QUuid::WithoutBraces) + end.uid.toString(QUuid::WithoutBraces));
    const Polyline2dCurveHandle curve(edge, Polyline2dCurveHandleSide::cp2, {1, 1});
    EXPECT_EQ(curve.uid(), "CurveHandle " + vertex.uid.toString(QUuid::WithoutBraces) + "-" +
                               end.uid.toString(QUuid::WithoutBraces) + "-cp2");
}

TEST(Handles, SplitSideAndVertexSelectionAreNeverSelected)
{
    const SplitSideHandle side({0, 0}, 0, {10, 4}, 1, std::nullopt, QStringLiteral("side"));
    EXPECT_EQ(side.position(), QPointF(5, 2));
    EXPECT_FALSE(side.copyWithSelected(true)->selected());
    EXPECT_EQ(side.copyWithSelected(true)->uid(), "side");

    const SplitSideHandle curved({0, 0}, 0, {4, 0}, 1,
                                 kestrum::common::Polyline2dEdgeCurve{{0, 4}, {4, 4}});
    EXPECT_EQ(curved.position(), QPointF(2, 3));

    const Polyline2dVertexSelectionHandle vertex(kestrum::common::Polyline2dVertex({1, 1}));
    EXPECT_FALSE(vertex.copyWithSelected(true)->selected());
}

TEST(Handles, ThreeDimensionalHandlesKeepTheirClassUidAndGroupStatus)
{
    EXPECT_EQ(handleStatusFromUids(QStringLiteral("a"), "a"),
              HandleStatusInSimilarHandlesGroup::currentActive);
    EXPECT_EQ(handleStatusFromUids(std::nullopt, "a"),
              HandleStatusInSimilarHandlesGroup::noneActive);
    EXPECT_EQ(handleStatusFromUids(QStringLiteral("b"), "a"),
              HandleStatusInSimilarHandlesGroup::otherActive);

    const UpAxisRotateObject3dHandleLidar ring(RotateObject3dHandleLidar::Placement{});
    EXPECT_EQ(ring.uid(), "UpAxisRotateObject3dHandleLidar");
    const auto selected = ring.copyWithSelected(true);
    EXPECT_EQ(selected->uid(), "UpAxisRotateObject3dHandleLidar");
    EXPECT_TRUE(selected->selected());
    EXPECT_NE(HandlePtr(selected),
              HandlePtr(std::make_shared<LeftAxisRotateObject3dHandleLidar>(ring.placement())));

    const MoveObject3dHandle arrow("move", {1, 2, 3}, {0, 0, 2},
                                   HandleStatusInSimilarHandlesGroup::noneActive,
                                   MoveObject3dHandleDirectionType::vertical);
    EXPECT_EQ(arrow.direction(), QVector3D(0, 0, 1));
}

TEST(Handles, AimingHandleFinderReportsWhenNotExactlyOne)
{
    CaptureReportSink reports;
    const HandlePtr aimA(std::make_shared<AimingScreenSpaceHandle>(Qt::AlignCenter));
    const HandlePtr aimB(std::make_shared<AimingScreenSpaceHandle>(Qt::AlignCenter));
    EXPECT_NE(aimA->uid(), aimB->uid());

    EXPECT_EQ(HandlePtr(findAimingHandle({aimA}, "AddingSegment", reports)), aimA);
    EXPECT_TRUE(reports.messages.isEmpty());

    EXPECT_EQ(HandlePtr(findAimingHandle({aimA, aimB}, "AddingSegment", reports)), aimA);
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith(
        "Aiming handle cannot be found. State: AddingSegment. Handles: ["));

    EXPECT_THROW((void)findAimingHandle({}, "AddingSegment", reports), std::logic_error);
}

} // namespace
} // namespace annotation_editor
