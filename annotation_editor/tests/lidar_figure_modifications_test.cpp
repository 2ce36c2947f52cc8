#include "annotation_editor/editor/view/lidar_figure_modifications.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"

#include "kestrum_api/models/dataset_object_edition.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using annotation_editor::Figure;
using annotation_editor::FigureClassificationForest;
using annotation_editor::FigurePtr;
using kestrum::api::DatasetObjectEdition;
using kestrum::api::DatasetObjectEditionAction;
using kestrum::api::DatasetObjectEditionObjectType;
using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudPolyline;

class TrackFigure final : public Figure, public annotation_editor::Polyline3dModificationFigureKind
{
public:
    TrackFigure(QString uid, std::vector<std::pair<LidarFrameKey, PointCloudPolyline>> frames,
                bool classified = false)
        : Figure(std::move(uid)), frames(std::move(frames)), classified(classified)
    {}
    [[nodiscard]] std::vector<std::pair<LidarFrameKey, PointCloudPolyline>>
    framePolylines() const override
    {
        return frames;
    }
    [[nodiscard]] const FigureClassificationForest &trackClassifications() const override
    {
        return classifications;
    }
    [[nodiscard]] bool sameModificationData(const Figure &other) const override
    {
        const auto &track = static_cast<const TrackFigure &>(other);
        return track.frames == frames && track.classified == classified;
    }

    std::vector<std::pair<LidarFrameKey, PointCloudPolyline>> frames;
    bool classified;
    FigureClassificationForest classifications;
};

// Frames "f<n>" named in `changedFrames` read as changed; a sequence-level record only for
// figures that ask for one through `classified`.
class FakeClassificationDiff final : public annotation_editor::Polyline3dClassificationDiff
{
public:
    [[nodiscard]] std::map<QString, bool>
    frameClassificationChangedByFrameStringKey(const FigureClassificationForest *,
                                               const FigureClassificationForest &) const override
    {
        std::map<QString, bool> changed;
        for (const auto &key : changedFrames)
            changed[key] = true;
        return changed;
    }
    [[nodiscard]] std::optional<DatasetObjectEdition>
    sequenceClassificationUpsert(const Figure &figure, const Figure *original) const override
    {
        const auto &track = static_cast<const TrackFigure &>(figure);
        const auto *before = static_cast<const TrackFigure *>(original);
        if (!track.classified || (before != nullptr && before->classified))
            return std::nullopt;
        DatasetObjectEdition record;
        record.objectUuid = QStringLiteral("sequence-upsert");
        record.action = DatasetObjectEditionAction::upsert;
        return record;
    }
    [[nodiscard]] std::optional<DatasetObjectEdition>
    sequenceClassificationDelete(const Figure &figure) const override
    {
        if (!static_cast<const TrackFigure &>(figure).classified)
            return std::nullopt;
        DatasetObjectEdition record;
        record.objectUuid = QStringLiteral("sequence-delete");
        record.action = DatasetObjectEditionAction::delete_;
        return record;
    }

    QStringList changedFrames;
};

LidarFrameKey frameKey(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

PointCloudPolyline line(const QUuid &trackingUid, double y = 0, bool withPoints = true)
{
    if (!withPoints)
        return lidar_polyline_test::makePolyline({}, {}, trackingUid, QStringLiteral("lane"));
    return lidar_polyline_test::makePolyline({{0, y, 0}, {1, y, 0}}, {0, 1}, trackingUid,
                                             QStringLiteral("lane"));
}

FigurePtr pointCloudFigure(
    const QString &uid, const PointCloudPolyline &polyline,
    std::optional<kestrum::common::pointcloud::PointCloudPolylinePoint> selected = std::nullopt)
{
    return FigurePtr(std::make_shared<const annotation_editor::PointCloudPolylineFigure>(
        uid, annotation_editor::PointCloudPolylineFigureData{polyline, std::move(selected)},
        annotation_editor::PointCloudPolylineFigureAttributes{}, FigureClassificationForest{}));
}

FigurePtr track(const QString &uid,
                std::vector<std::pair<LidarFrameKey, PointCloudPolyline>> frames,
                bool classified = false)
{
    return FigurePtr(std::make_shared<TrackFigure>(uid, std::move(frames), classified));
}

// "<action> <type> <item or sequence> <uuid>" per record, for order checks.
QStringList describe(const std::vector<DatasetObjectEdition> &records)
{
    QStringList lines;
    for (const auto &record : records) {
        const QString action =
            record.action == DatasetObjectEditionAction::upsert ? "upsert" : "delete";
        QString type = QStringLiteral("other");
        if (record.objectType == DatasetObjectEditionObjectType::pointCloudPolyline)
            type = QStringLiteral("pcp");
        else if (record.objectType == DatasetObjectEditionObjectType::polyline3d)
            type = QStringLiteral("p3d");
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(action, type, record.datasetItemUid.value_or(QStringLiteral("-")),
                          record.objectUuid);
    }
    return lines;
}

QString text(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

struct ModificationsFixture : ::testing::Test
{
    FakeClassificationDiff diff;
    std::map<QString, QString> items{{QStringLiteral("f1"), QStringLiteral("item-1")},
                                     {QStringLiteral("f2"), QStringLiteral("item-2")}};
    QUuid a = QUuid::createUuid();
    QUuid b = QUuid::createUuid();
    QUuid c = QUuid::createUuid();
};

TEST_F(ModificationsFixture, RecordsFollowTheOldListThenTheNewFigures)
{
    const auto baseline = std::vector{
        pointCloudFigure("A", line(a)),
        track("B", {{frameKey(1), line(b)}, {frameKey(2), line(b)}}),
    };
    const auto submitted = std::vector{
        track("B", {{frameKey(1), line(b, 3)}}),
        pointCloudFigure("C", line(c)),
    };
    const auto records =
        annotation_editor::getFigureModifications(submitted, baseline, diff, items);
    EXPECT_EQ(describe(records),
              (QStringList{"delete pcp - " + text(a), "upsert p3d item-1 " + text(b),
                           "delete p3d item-2 " + text(b), "upsert pcp - " + text(c)}));
    // Per-frame 3D polyline records carry a zero duration; the others none.
    EXPECT_EQ(records[1].duration, 0);
    EXPECT_EQ(records[2].duration, 0);
    EXPECT_FALSE(records[3].duration.has_value());
    EXPECT_EQ(records[3].objectName, QStringLiteral("lane"));
    ASSERT_TRUE(records[3].objectData.has_value());
    EXPECT_TRUE(records[3].objectData->json().contains("classifications"));
    EXPECT_TRUE(records[3].objectData->json().contains("trackingUid"));
}

TEST_F(ModificationsFixture, UnchangedFiguresGiveNoRecords)
{
    const PointCloudPolyline polyline = line(a);
    const auto baseline =
        std::vector{pointCloudFigure("A", polyline), track("B", {{frameKey(1), line(b)}})};
    auto submitted = baseline;
    EXPECT_TRUE(
        annotation_editor::getFigureModifications(submitted, baseline, diff, items).empty());
    // Only the selected point differs: not a modification.
    submitted[0] = pointCloudFigure("A", polyline, polyline.points().front());
    EXPECT_TRUE(
        annotation_editor::getFigureModifications(submitted, baseline, diff, items).empty());
}

TEST_F(ModificationsFixture, Polyline3dFrameRules)
{
    const PointCloudPolyline frame1 = line(b);
    const PointCloudPolyline frame2 = line(b);
    struct Case
    {
        const char *name;
        std::vector<FigurePtr> baseline;
        std::vector<FigurePtr> submitted;
        QStringList changedFrames;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"one frame edited: one frame upsert",
         {track("B", {{frameKey(1), frame1}, {frameKey(2), frame2}})},
         {track("B", {{frameKey(1), line(b, 1)}, {frameKey(2), frame2}})},
         {},
         {"upsert p3d item-1 " + text(b)}},
        {"another frame's classifications changed: sent too",
         {track("B", {{frameKey(1), frame1}, {frameKey(2), frame2}})},
         {track("B", {{frameKey(1), line(b, 1)}, {frameKey(2), frame2}})},
         {QStringLiteral("f2")},
         {"upsert p3d item-1 " + text(b), "upsert p3d item-2 " + text(b)}},
        {"points all removed: frame delete",
         {track("B", {{frameKey(1), frame1}})},
         {track("B", {{frameKey(1), line(b, 0, false)}})},
         {},
         {"delete p3d item-1 " + text(b)}},
        {"frame without an item: nothing, neither upsert nor delete",
         {track("B", {{frameKey(1), frame1}, {frameKey(9), frame2}})},
         {track("B",
                {{frameKey(1), frame1}, {frameKey(9), line(b, 0, false)}, {frameKey(8), line(b)}})},
         {},
         {}},
        {"new track: every frame with points and an item",
         {},
         {track("B",
                {{frameKey(1), frame1}, {frameKey(2), line(b, 0, false)}, {frameKey(3), frame2}})},
         {},
         {"upsert p3d item-1 " + text(b)}},
        {"removed track: a delete per frame with an item, points or not",
         {track("B",
                {{frameKey(1), line(b, 0, false)}, {frameKey(2), frame2}, {frameKey(5), frame2}},
                true)},
         {},
         {},
         {"delete p3d item-1 " + text(b), "delete p3d item-2 " + text(b),
          "delete other - sequence-delete"}},
        {"new classified track: the sequence record goes last",
         {},
         {track("B", {{frameKey(2), frame2}, {frameKey(1), frame1}}, true)},
         {},
         {"upsert p3d item-2 " + text(b), "upsert p3d item-1 " + text(b),
          "upsert other - sequence-upsert"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diff.changedFrames = c.changedFrames;
        EXPECT_EQ(describe(annotation_editor::getFigureModifications(c.submitted, c.baseline, diff,
                                                                     items)),
                  c.expected);
    }
}

TEST_F(ModificationsFixture, NewTrackFramesCarryTheirChangeFlag)
{
    diff.changedFrames = {QStringLiteral("f2")};
    const auto records = annotation_editor::getFigureModifications(
        {track("B", {{frameKey(1), line(b)}, {frameKey(2), line(b)}})}, {}, diff, items);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].frClassChanged);
    EXPECT_TRUE(records[1].frClassChanged);
}

TEST_F(ModificationsFixture, TwoNewFiguresWithOneOldUidCompareTheFirstAndAddTheSecond)
{
    const PointCloudPolyline polyline = line(a);
    const auto records = annotation_editor::getFigureModifications(
        {pointCloudFigure("A", polyline), pointCloudFigure("A", line(c))},
        {pointCloudFigure("A", polyline)}, diff, items);
    EXPECT_EQ(describe(records), QStringList{"upsert pcp - " + text(c)});
}

TEST_F(ModificationsFixture, UnsupportedFiguresAndPolylinesWithoutObjectStopTheComputation)
{
    EXPECT_THROW((void)annotation_editor::getFigureModifications(
                     {annotation_editor::test::fakeFigure("x")}, {}, diff, items),
                 annotation_editor::UnsupportedFigureModificationError);
    EXPECT_THROW((void)annotation_editor::getFigureModifications(
                     {}, {annotation_editor::test::fakeFigure("x")}, diff, items),
                 annotation_editor::UnsupportedFigureModificationError);
    const auto withoutObject = lidar_polyline_test::makePolyline({{0, 0, 0}}, {}, a);
    EXPECT_ANY_THROW((void)annotation_editor::getFigureModifications(
        {pointCloudFigure("A", withoutObject)}, {}, diff, items));
}

} // namespace
