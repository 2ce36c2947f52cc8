// Drawing a lasso from pan positions and taps: thinning, the in-place vertex list and its
// versions, and the lasso figure's look.

#include "annotation_editor/tools/common/lasso_selection_processor.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using annotation_editor::LassoSelectionProcessor;
using annotation_editor::MutableLongIterable;
using annotation_editor::PolygonDataWithMutableList;
using annotation_editor::PolygonFigureWithMutableList;
using kestrum::common::Point2d;

std::vector<Point2d> lassoVertices(const LassoSelectionProcessor &processor)
{
    const auto &lasso = processor.currentLasso();
    if (!lasso)
        return {};
    return lasso->data().vertices().list();
}

TEST(LassoSelectionProcessor, ThinsPanUpdatesInsideTheOpenBoxAroundTheLastVertex)
{
    LassoSelectionProcessor processor;
    EXPECT_EQ(processor.onPanStart({100, 100}), (Point2d{100, 100}));

    struct Update
    {
        Point2d position;
        bool kept;
    };
    const Update updates[] = {
        {{103, 97}, false}, // inside the box around (100, 100)
        {{104, 100}, true}, // on the box's right border
        {{100, 96}, true},  // 4 to the left of (104, 100), on the border again
        {{101, 97}, false}, {{97, 99.5}, false},
    };
    for (const Update &update : updates) {
        SCOPED_TRACE(::testing::Message() << update.position.x << ", " << update.position.y);
        const std::optional<Point2d> result = processor.onPanUpdate(update.position);
        EXPECT_EQ(result.has_value(), update.kept);
        if (update.kept) {
            EXPECT_EQ(*result, update.position);
        }
    }
    EXPECT_EQ(lassoVertices(processor), (std::vector<Point2d>{{100, 100}, {104, 100}, {100, 96}}));
}

TEST(LassoSelectionProcessor, KeepsPositionsThatAreNotNumbers)
{
    LassoSelectionProcessor processor;
    processor.onPanStart({10, 10});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(processor.onPanUpdate({nan, 10}).has_value());
    EXPECT_EQ(lassoVertices(processor).size(), 2u);
}

TEST(LassoSelectionProcessor, TapsAndPanStartsAreNeverThinned)
{
    LassoSelectionProcessor processor;
    processor.onPanStart({50, 50});
    // A tap right beside the last vertex, then a second pan starting on it.
    processor.createLassoOrAddPoint({51, 51});
    processor.onPanStart({51, 51});
    EXPECT_EQ(lassoVertices(processor), (std::vector<Point2d>{{50, 50}, {51, 51}, {51, 51}}));
    // A tap does not move the box: an update far from the tap but inside the box around the
    // pan start is ignored, one just beside the tap is kept.
    processor.createLassoOrAddPoint({70, 70});
    EXPECT_FALSE(processor.onPanUpdate({53, 53}).has_value());
    EXPECT_TRUE(processor.onPanUpdate({72, 72}).has_value());
}

TEST(LassoSelectionProcessor, ATapWithoutALassoStartsOne)
{
    LassoSelectionProcessor processor;
    processor.createLassoOrAddPoint({5, 6});
    ASSERT_TRUE(processor.currentLasso());
    EXPECT_EQ(lassoVertices(processor), (std::vector<Point2d>{{5, 6}}));
    EXPECT_EQ(processor.currentLasso()->data().vertices().version(), 0);
    EXPECT_FALSE(processor.currentLasso()->data().pendingVertex().has_value());
    EXPECT_EQ(processor.currentLasso()->attributes(), annotation_editor::lassoFigureAttributes());
}

TEST(LassoSelectionProcessor, EveryAddedVertexGivesAnUnequalLassoOverTheSameList)
{
    LassoSelectionProcessor processor;
    processor.onPanStart({0, 0});
    const auto first = processor.currentLasso();
    processor.onPanUpdate({10, 0});
    const auto second = processor.currentLasso();

    EXPECT_EQ(first->uid(), second->uid());
    EXPECT_EQ(&first->data().vertices().list(), &second->data().vertices().list());
    EXPECT_EQ(second->data().vertices().version(), first->data().vertices().version() + 1);
    EXPECT_FALSE(first->equals(*second));
    EXPECT_TRUE(second->equals(*second->copyWith(second->data())));
}

TEST(LassoSelectionProcessor, UsageErrorsAreReportedNotCrashes)
{
    LassoSelectionProcessor fresh;
    EXPECT_THROW(fresh.onPanUpdate({1, 1}), std::logic_error);

    LassoSelectionProcessor dropped;
    dropped.onPanStart({0, 0});
    dropped.dropLasso();
    EXPECT_FALSE(dropped.currentLasso());
    EXPECT_THROW(dropped.onPanUpdate({20, 20}), std::logic_error);
    // The next pan start begins a new lasso.
    dropped.onPanStart({30, 30});
    EXPECT_EQ(lassoVertices(dropped), (std::vector<Point2d>{{30, 30}}));
}

TEST(LassoSelectionProcessor, ReplaceSelectionMakesTheGivenLassoCurrent)
{
    LassoSelectionProcessor processor;
    const auto lasso = PolygonFigureWithMutableList::createLasso({{1, 1}, {2, 2}});
    EXPECT_EQ(processor.replaceSelection(lasso), lasso);
    EXPECT_EQ(processor.currentLasso(), lasso);
    EXPECT_EQ(processor.replaceSelection(nullptr), nullptr);
    EXPECT_FALSE(processor.currentLasso());
}

TEST(MutableLongIterable, ModifyChangesTheSharedListAndComparesByVersionAndList)
{
    const MutableLongIterable start({{1, 1}});
    const MutableLongIterable grown = start.modify([](MutableLongIterable::List &list) {
        list.push_back({2, 2});
    });
    EXPECT_EQ(start.version(), 0);
    EXPECT_EQ(grown.version(), 1);
    EXPECT_EQ(start.size(), 2u) << "the list is changed in place";
    EXPECT_NE(start, grown);
    // A change that leaves the contents as they were is still a new value.
    const MutableLongIterable same = grown.modify([](MutableLongIterable::List &) {});
    EXPECT_NE(same, grown);
    EXPECT_EQ(same, same);
    // Equal contents in another list are another value.
    EXPECT_NE(MutableLongIterable({{1, 1}}), MutableLongIterable({{1, 1}}));
}

TEST(PolygonDataWithMutableList, RectIsComputedOnFirstUseAndCopiesStartWithout)
{
    const PolygonDataWithMutableList data(std::vector<Point2d>{{4, 8}, {-2, 3}, {6, 5}});
    const kestrum::common::DoubleRect expected{-2, 3, 6, 8};
    EXPECT_EQ(data.rect(), expected);
    // The list grows in place: the cached rectangle of the old value stays, a copy sees the
    // new vertex.
    MutableLongIterable grown = data.vertices().modify([](MutableLongIterable::List &list) {
        list.push_back({20, -10});
    });
    EXPECT_EQ(data.rect(), expected);
    const PolygonDataWithMutableList copy = data.copyWith(std::move(grown));
    EXPECT_EQ(copy.rect(), (kestrum::common::DoubleRect{-2, -10, 20, 8}));
    EXPECT_EQ(PolygonDataWithMutableList(std::vector<Point2d>{}).rect(),
              kestrum::common::DoubleRect{});
}

TEST(PolygonDataWithMutableList, CopyWithKeepsWhatIsNotGiven)
{
    const PolygonDataWithMutableList data(std::vector<Point2d>{{1, 2}}, Point2d{3, 4});
    EXPECT_EQ(data.copyWith(), data);
    EXPECT_EQ(data.copyWith(std::nullopt, std::optional<Point2d>{}).pendingVertex(), std::nullopt);
    const MutableLongIterable other({{9, 9}});
    const PolygonDataWithMutableList replaced = data.copyWith(other);
    EXPECT_EQ(replaced.vertices(), other);
    EXPECT_EQ(replaced.pendingVertex(), (Point2d{3, 4}));
}

TEST(PolygonFigureWithMutableList, IsValidWithMoreThanTwoVerticesAndDrawsAsTheLassoKind)
{
    const auto two = PolygonFigureWithMutableList::createLasso({{0, 0}, {1, 0}});
    const auto three = PolygonFigureWithMutableList::createLasso({{0, 0}, {1, 0}, {1, 2.5}});
    EXPECT_FALSE(two->isValid());
    EXPECT_TRUE(three->isValid());
    EXPECT_NE(two->uid(), three->uid());

    const annotation_editor::LassoPolygonFigureKind &kind = *three;
    EXPECT_EQ(kind.vertices(), (std::vector<QPointF>{{0, 0}, {1, 0}, {1, 2.5}}));
    EXPECT_EQ(kind.pendingVertex(), std::nullopt);
    EXPECT_EQ(kind.strokeAttributes().color.rgba(), 0xFFA422E1u);
    EXPECT_EQ(kind.strokeAttributes().strokeWidth.pixels, 2);

    const auto pending = three->copyWith(three->data().copyWith(std::nullopt, Point2d{7, 8}));
    EXPECT_EQ(pending->uid(), three->uid());
    EXPECT_EQ(
        static_cast<const annotation_editor::LassoPolygonFigureKind &>(*pending).pendingVertex(),
        QPointF(7, 8));
    EXPECT_FALSE(annotation_editor::lassoFigureAttributes().fill.has_value());
    EXPECT_FALSE(annotation_editor::lassoFigureAttributes().ignoresNonSelectedStateCorrections);
}

} // namespace
