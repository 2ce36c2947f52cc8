#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polyline/ear_clipping.h"
#include "polyline_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;
using polyline_test::flat;
using polyline_test::make;

TEST(PolylineEditing, AddConnectDisconnectShareListsAndBumpVersion)
{
    const auto empty =
        PointCloudPolyline::empty(std::nullopt, QUuid::createUuid(), QUuid::createUuid());
    auto [p0, v1] = empty.addPoint(nullptr, 0, 0, 0);
    auto [p1, v2] = v1.addPoint(&p0, 1, 0, 0);
    EXPECT_EQ(v2.modelVersion(), 2);
    EXPECT_EQ(empty.points().size(), 2u); // lists are shared with earlier values
    EXPECT_EQ(v2.connections(), flat({{0, 1}}));
    EXPECT_NE(v1, v2);

    const auto same = v2.connectPoints(p1, p0);
    EXPECT_EQ(same, v2);
    const auto doubled = v2.connectPoints(p1, p0, true);
    EXPECT_EQ(doubled.connections(), flat({{0, 1}, {0, 1}}));
    const auto cut = doubled.disconnectPoints(p0, p1);
    EXPECT_TRUE(cut.connections().empty());

    const auto copy = make({{0, 0, 0}}, {});
    EXPECT_NE(copy, make({{0, 0, 0}}, {})); // same contents, different lists
}

TEST(PolylineEditing, QcStatusOfCopies)
{
    PointCloudPolyline::Fields f;
    f.qcStatus = ResultQcStatus::customerAccepted;
    const PointCloudPolyline p(f);
    EXPECT_EQ(p.copyWith().qcStatus(), ResultQcStatus::inProgress);
    EXPECT_EQ(p.withFrameIndex(3).qcStatus(), ResultQcStatus::customerAccepted);
    EXPECT_EQ(toString(ResultQcStatus::openQcIssues),
              QStringLiteral("ResultQcStatus.openQcIssues"));
}

TEST(PolylineEditing, InsertPointSplitsTheEdgeOrFailsWithoutOrphan)
{
    const auto p =
        make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{2, 5}});
    const auto &points = p.points();
    const auto [inserted, next] =
        p.insertPointBetweenOthers(points[5], Eigen::Vector3f(3.5f, 0, 0), points[2]);
    EXPECT_EQ(inserted.pointIndexInPolyline(), 6);
    EXPECT_EQ(next.connections(), flat({{2, 6}, {5, 6}}));

    const auto before = p.points().size();
    try {
        (void)p.insertPointBetweenOthers(p.points()[0], Eigen::Vector3f(0, 1, 0), p.points()[1]);
        FAIL() << "expected a failure";
    } catch (const StateError &error) {
        EXPECT_STREQ(error.what(), "First to Second connection was not found");
    }
    EXPECT_EQ(p.points().size(), before);
}

TEST(PolylineEditing, DeletePointTable)
{
    struct Case
    {
        const char *name;
        int pointCount;
        std::vector<std::pair<int, int>> pairs;
        int deleted;
        bool removeOrphans;
        std::vector<int> remainingOldIndices;
        std::vector<std::int64_t> connections;
        std::vector<int> removedOldIndices;
    };
    const Case cases[] = {
        {"middle of chain, orphans removed", 3, {{0, 1}, {1, 2}}, 1, true, {}, {}, {0, 2}},
        {"middle of chain, orphans kept", 3, {{0, 1}, {1, 2}}, 1, false, {0, 2}, {}, {}},
        {"head of chain",
         4,
         {{0, 1}, {1, 2}, {2, 3}},
         0,
         true,
         {1, 2, 3},
         flat({{0, 1}, {1, 2}}),
         {}},
        {"branch keeps shared neighbour",
         5,
         {{0, 1}, {1, 2}, {1, 3}, {3, 4}},
         3,
         true,
         {0, 1, 2},
         flat({{0, 1}, {1, 2}}),
         {4}},
        {"reverse orientation kept",
         4,
         {{3, 2}, {2, 0}, {1, 3}},
         0,
         true,
         {1, 2, 3},
         flat({{2, 1}, {0, 2}}),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PointCloudPolyline::Fields f;
        for (int i = 0; i < c.pointCount; ++i)
            f.points->emplace_back(i, i, 0, 0);
        for (const auto &[a, b] : c.pairs) {
            f.connections->push_back(a);
            f.connections->push_back(b);
        }
        const PointCloudPolyline p(f);
        const auto original = *f.points;
        const auto [next, removed] =
            p.deletePoint(original[std::size_t(c.deleted)].uid(), c.removeOrphans);
        ASSERT_EQ(next.points().size(), c.remainingOldIndices.size());
        for (std::size_t i = 0; i < c.remainingOldIndices.size(); ++i) {
            EXPECT_EQ(next.points()[i].uid(),
                      original[std::size_t(c.remainingOldIndices[i])].uid());
            EXPECT_EQ(next.points()[i].pointIndexInPolyline(), std::int64_t(i));
            EXPECT_EQ(next.points()[i].pendingIndex(), std::int64_t(i));
        }
        EXPECT_EQ(next.connections(), c.connections);
        ASSERT_EQ(removed.size(), c.removedOldIndices.size());
        for (std::size_t i = 0; i < removed.size(); ++i)
            EXPECT_EQ(removed[i].uid(), original[std::size_t(c.removedOldIndices[i])].uid());
        EXPECT_EQ(next.modelVersion(), 1);
    }

    const auto p = make({{0, 0, 0}, {1, 0, 0}}, {{0, 1}});
    EXPECT_THROW((void)p.deletePoint(QUuid::createUuid(), true), RangeError);
    EXPECT_EQ(p.points().size(), 2u);
    EXPECT_EQ(p.connections(), flat({{0, 1}}));
}

TEST(PolylineContours, ContourTable)
{
    struct Case
    {
        const char *name;
        int pointCount;
        std::vector<std::pair<int, int>> pairs;
        std::optional<std::vector<std::vector<std::int64_t>>> expected;
    };
    const Case cases[] = {
        {"ring", 3, {{0, 1}, {1, 2}, {2, 0}}, {{{0, 1, 2}}}},
        {"ring stored differently", 3, {{0, 1}, {0, 2}, {1, 2}}, {{{0, 1, 2}}}},
        {"bow tie", 5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}, std::nullopt},
        {"repeated pairs",
         4,
         {{0, 1}, {0, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3}, {3, 0}, {3, 0}},
         {{{0, 1, 2, 3}}}},
        {"two points", 2, {{0, 1}, {0, 1}, {0, 1}}, std::nullopt},
        {"two rings",
         6,
         {{3, 4}, {4, 5}, {5, 3}, {0, 1}, {1, 2}, {2, 0}},
         {{{3, 4, 5}, {0, 1, 2}}}},
        {"open chain", 4, {{0, 1}, {1, 2}, {2, 3}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PointCloudPolyline::Fields f;
        for (int i = 0; i < c.pointCount; ++i)
            f.points->emplace_back(i, std::cos(i), std::sin(i), 0);
        for (const auto &[a, b] : c.pairs) {
            f.connections->push_back(a);
            f.connections->push_back(b);
        }
        EXPECT_EQ(PointCloudPolyline(f).getAllClosedContourOrderedIndices(), c.expected);
    }
}

TEST(PolylineContours, FillTriangulatesRingsAndHoles)
{
    const auto triangle = make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1}, {1, 2}, {2, 0}});
    auto fill = *triangle.getClosedAreaFillTriangleIndices();
    std::sort(fill.begin(), fill.end());
    EXPECT_EQ(fill, (std::vector<std::int64_t>{0, 1, 2}));

    // Vertical ring (same x) is projected on (y, z).
    const auto wall =
        make({{5, 0, 0}, {5, 1, 0}, {5, 1, 1}, {5, 0, 1}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    EXPECT_EQ(wall.getClosedAreaFillTriangleIndices()->size(), 6u);

    // Square with a square hole: 8 triangles, none using the hole's centre area.
    const auto holed = make({{1, 1, 0},
                             {2, 1, 0},
                             {2, 2, 0},
                             {1, 2, 0}, // hole first
                             {0, 0, 0},
                             {3, 0, 0},
                             {3, 3, 0},
                             {0, 3, 0}},
                            {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}});
    const auto &holedFill = *holed.getClosedAreaFillTriangleIndices();
    ASSERT_EQ(holedFill.size(), 24u);
    double area = 0;
    for (std::size_t t = 0; t < holedFill.size(); t += 3) {
        const auto &a = holed.points()[std::size_t(holedFill[t])];
        const auto &b = holed.points()[std::size_t(holedFill[t + 1])];
        const auto &c = holed.points()[std::size_t(holedFill[t + 2])];
        area += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
    }
    EXPECT_NEAR(area, 8.0, 1e-9);

    const auto none = make({}, {});
    EXPECT_FALSE(none.getAllClosedContourOrderedIndices().has_value());
    EXPECT_FALSE(none.getClosedAreaFillTriangleIndices().has_value());
    EXPECT_FALSE(none.orientedHorizontalBoundingBox().has_value());
    EXPECT_TRUE(earClip(std::vector<double>{0, 0, 1, 1}).empty());
}

TEST(PolylineBox, OrientedBoxFollowsTheMainDirection)
{
    const auto diagonal = make({{0, 0, 1}, {1, 1, 1}, {3, 3, 2}}, {});
    const auto &box = *diagonal.orientedHorizontalBoundingBox();
    EXPECT_NEAR(box.yaw, std::numbers::pi / 4, 1e-12);
    EXPECT_NEAR(box.length, 3 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.width, 0, 1e-9);
    EXPECT_NEAR(box.height, 1, 1e-12);
    EXPECT_NEAR(box.center[0], 1.5, 1e-9);

    const auto single = *make({{4, 5, 6}}, {}).orientedHorizontalBoundingBox();
    EXPECT_EQ(single.yaw, 0);
    EXPECT_EQ(single.length, 0);
    EXPECT_EQ(single.center, (std::array<double, 3>{4, 5, 6}));
}

TEST(PolylineRecord, CopiesAndDebugText)
{
    const auto p = make({{1.234, 2, 3}}, {}).withFrameIndex(4);
    const auto deep = p.deepCopy();
    EXPECT_NE(deep.points()[0].uid(), p.points()[0].uid());
    EXPECT_FALSE(deep.frameIndex().has_value());
    const auto clone = p.cloneAsNewAnnotation();
    EXPECT_EQ(clone.trackingUid().version(), QUuid::Time);
    EXPECT_NE(clone.trackingUid(), p.cloneAsNewAnnotation().trackingUid());
    EXPECT_EQ(clone.modelVersion(), 0);

    const auto empty = make({}, {});
    EXPECT_TRUE(
        empty.debugStructureText().startsWith(QStringLiteral("Polyline info. Points count: 0.")));
    EXPECT_TRUE(empty.debugStructureText().endsWith(QStringLiteral("\nPoints:\n\tConnections: ")));
    EXPECT_TRUE(p.debugStructureText().contains(QStringLiteral("\t1.23 2.00 3.00. Uuid: ")));
    EXPECT_THROW((void)p.getPointByUid(QUuid::createUuid()), RangeError);

    auto [next, moved] = p.updatePointPosition(p.points()[0], 9, 9, 9);
    EXPECT_EQ(moved.uid(), p.points()[0].uid());
    EXPECT_EQ(p.points()[0].x(), 9);
    EXPECT_THROW((void)p.updatePointPosition(PointCloudPolylinePoint(7, 0, 0, 0), 1, 1, 1),
                 RangeError);
}

TEST(PolylineContours, LargeRingWithHoleCoversExactlyItsArea)
{
    // Large enough for the spatially indexed ear test; a wavy outline gives reflex vertices.
    std::vector<double> flatCoordinates;
    const auto ring = [&](double cx, double cy, double radius, int count, double wave) {
        double area = 0;
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < count; ++i) {
            const double a = 2 * std::numbers::pi * i / count;
            const double r = radius * (1 + wave * std::sin(9 * a));
            points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto &p = points[i];
            const auto &q = points[(i + 1) % points.size()];
            area += p.first * q.second - q.first * p.second;
            flatCoordinates.push_back(p.first);
            flatCoordinates.push_back(p.second);
        }
        return std::abs(area) / 2;
    };
    const double outer = ring(0, 0, 100, 400, 0.1);
    const double hole = ring(10, 5, 20, 150, 0.05);
    const std::vector<std::uint32_t> holeStarts{400};
    const auto triangles = earClip(flatCoordinates, holeStarts);
    ASSERT_EQ(triangles.size(), std::size_t((400 + 150 + 2 - 2) * 3));
    double area = 0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const double *a = &flatCoordinates[triangles[t] * 2];
        const double *b = &flatCoordinates[triangles[t + 1] * 2];
        const double *c = &flatCoordinates[triangles[t + 2] * 2];
        area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
    }
    EXPECT_NEAR(area, outer - hole, 1e-6 * outer);
}
