#include "halvane/datasets/sequence_url/dataset_sequence_load_resolution.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_writer.h"

#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvane;
using P = DatasetSequenceQueryParam;
using namespace std::chrono_literals;

namespace {

// A writer on a manual clock that keeps every published map.
struct WriterFixture
{
    explicit WriterFixture(std::optional<DatasetSequenceQueryParams> opened = std::nullopt)
        : writer(clock, std::move(opened),
                 [this](const DatasetSequenceQueryParams &params) { writes.push_back(params); })
    {}

    kestrum::core::ManualClock clock;
    std::vector<DatasetSequenceQueryParams> writes;
    DatasetSequenceQueryParamsWriter writer;
};

QList<P> orderOf(const DatasetSequenceQueryParams &params)
{
    QList<P> order;
    for (const auto &entry : params.entries())
        order << entry.first;
    return order;
}

} // namespace

TEST(SequenceParamsWriter, BurstOfCameraAndFrameChangesGivesOneWriteWithTheLastValues)
{
    WriterFixture f;
    f.writer.writeCameraState({1, 2, 3}, {0.1, 0.2, 0.3});
    f.clock.advance(100ms);
    f.writer.writeCameraState({4, 5, 6}, {0.4, 0.5, 0.6});
    f.clock.advance(100ms);
    f.writer.writeFrame(12);
    f.clock.advance(100ms);
    f.writer.writeCameraState({-3, 7.125, 0}, {1.5, -0.25, 0});
    f.clock.advance(499ms);
    EXPECT_TRUE(f.writes.empty());
    f.clock.advance(1ms);
    ASSERT_EQ(f.writes.size(), 1u);
    const DatasetSequenceQueryParams expected{
        {P::x, "-3.00"},   {P::y, "7.13"},    {P::z, "0.00"},    {P::pitch, "1.50"},
        {P::yaw, "-0.25"}, {P::roll, "0.00"}, {P::preview, "12"}};
    EXPECT_EQ(f.writes.front(), expected);
    f.clock.advance(2000ms);
    EXPECT_EQ(f.writes.size(), 1u);
}

TEST(SequenceParamsWriter, PlaybackWritesOnlyHalfASecondAfterItStops)
{
    WriterFixture f;
    for (int frame = 0; frame < 20; ++frame) {
        f.writer.writeFrame(frame);
        f.clock.advance(200ms);
    }
    EXPECT_TRUE(f.writes.empty());
    f.clock.advance(299ms);
    EXPECT_TRUE(f.writes.empty());
    f.clock.advance(1ms);
    ASSERT_EQ(f.writes.size(), 1u);
    EXPECT_EQ(f.writes.front().value(P::preview), "19");
}

TEST(SequenceParamsWriter, ClearingTheIssueAndACameraChangeLandInOneWrite)
{
    const QUuid issue = QUuid::fromString(QStringLiteral("7b1f7d3e-52f8-4c57-a3a4-4d6c0f7d8e01"));
    WriterFixture f(DatasetSequenceQueryParams{
        {P::load, "0-9"}, {P::issueUid, issue.toString(QUuid::WithoutBraces)}});
    f.writer.writeCameraState({1, 1, 1}, {0, 0, 0});
    f.clock.advance(200ms);
    f.writer.writeIssueUid(std::nullopt);
    // Gone from the map the viewer can ask for before the write runs.
    EXPECT_FALSE(f.writer.lastUpdated()->contains(P::issueUid));
    EXPECT_TRUE(f.writes.empty());
    f.clock.advance(500ms);
    ASSERT_EQ(f.writes.size(), 1u);
    EXPECT_FALSE(f.writes.front().contains(P::issueUid));
    EXPECT_EQ(f.writes.front().value(P::x), "1.00");
    EXPECT_EQ(f.writes.front().value(P::load), "0-9");
}

TEST(SequenceParamsWriter, ASelectionClearedBeforeTheWriteDoesNotComeBack)
{
    WriterFixture f;
    f.writer.writeCuboidTrackingUid(QUuid::createUuid());
    f.writer.writeIssueUid(QUuid::createUuid());
    f.clock.advance(100ms);
    f.writer.writeCuboidTrackingUid(std::nullopt);
    f.writer.writeIssueUid(QUuid());
    f.clock.advance(500ms);
    ASSERT_EQ(f.writes.size(), 1u);
    EXPECT_TRUE(f.writes.front().isEmpty());
}

TEST(SequenceParamsWriter, KeepsTheOpeningOrderAndAppendsNewParameters)
{
    WriterFixture f(
        DatasetSequenceQueryParams{{P::load, "/5"}, {P::preview, "3"}, {P::mode, "label"}});
    f.writer.writeLidarPointScale(1.5);
    f.writer.writeFrame(8);
    f.writer.writePageMode(DatasetSequenceDetailPageMode::editorCuboid);
    f.writer.writeHiddenFrames({7, 3, 4, 5});
    f.clock.advance(500ms);
    ASSERT_EQ(f.writes.size(), 1u);
    EXPECT_EQ(orderOf(f.writes.front()),
              (QList<P>{P::load, P::preview, P::mode, P::size, P::pageMode, P::hidden}));
    EXPECT_EQ(f.writes.front().value(P::preview), "8");
    EXPECT_EQ(f.writes.front().value(P::size), "1.50");
    EXPECT_EQ(f.writes.front().value(P::pageMode), "editorCuboid");
    EXPECT_EQ(f.writes.front().value(P::hidden), "3-5,7");

    // The second write starts from the first one; showing every frame removes "hidden".
    f.writer.writeHiddenFrames({});
    f.writer.writeCuboidVisibility(false);
    f.clock.advance(500ms);
    ASSERT_EQ(f.writes.size(), 2u);
    EXPECT_EQ(orderOf(f.writes.back()),
              (QList<P>{P::load, P::preview, P::mode, P::size, P::pageMode, P::cuboids}));
    EXPECT_EQ(f.writer.lastUpdated(), f.writes.back());
}

TEST(SequenceParamsWriter, WritesEachValueInItsTextForm)
{
    WriterFixture f;
    f.writer.writeVisualizationMode({kestrum::common::VisualizationModeName::label, std::nullopt});
    f.writer.writeAnnotationsColorMode(kestrum::common::AnnotationColorMode::label);
    f.writer.writeCuboidGridColumnVisibility(
        {CuboidGridViewColumn::classifications, CuboidGridViewColumn::cameraViews});
    f.writer.writeEditorLayoutType(EditorLayoutType::cuboidsGrid);
    f.writer.writeShowPointsOutsideChunk(true);
    f.writer.writePointCloudOverlay(false);
    f.writer.writeWindowsLayout(QStringLiteral("[w|4d]"));
    f.writer.writeImageSpaceViewports(
        {{kestrum::common::CameraSensorId(kestrum::common::IndexCameraSensorId{0}),
          QRectF(0, 0, 10, 10)}});
    f.writer.writeImageSpaceViewports(
        {{kestrum::common::CameraSensorId(kestrum::common::IndexCameraSensorId{1}),
          QRectF(1, 1, 2, 2)},
         {kestrum::common::CameraSensorId(kestrum::common::IndexCameraSensorId{0}),
          QRectF(5, 5, 1, 1)}});
    f.clock.advance(500ms);
    ASSERT_EQ(f.writes.size(), 1u);
    const auto &written = f.writes.front();
    EXPECT_EQ(written.value(P::mode), "label");
    EXPECT_EQ(written.value(P::annotationsColorMode), "label");
    EXPECT_EQ(written.value(P::cgColumnVisibility), "cameraViews,classifications");
    EXPECT_EQ(written.value(P::layoutType), "cuboidsGrid");
    EXPECT_EQ(written.value(P::showPointOutsideChunk), "true");
    EXPECT_EQ(written.value(P::showPointCloudOverlay), "false");
    EXPECT_EQ(written.value(P::layout), "[w|4d]");
    // Both cameras, the first one replaced in its place.
    EXPECT_EQ(written.value(P::canvasViewport),
              ImageSpaceViewportsParamsSerializer::toQueryParamString(
                  {{kestrum::common::CameraSensorId(kestrum::common::IndexCameraSensorId{0}),
                    QRectF(5, 5, 1, 1)},
                   {kestrum::common::CameraSensorId(kestrum::common::IndexCameraSensorId{1}),
                    QRectF(1, 1, 2, 2)}}));

    // A layout that cannot be written and no grid column remove their parameters.
    f.writer.writeWindowsLayout(std::nullopt);
    f.writer.writeCuboidGridColumnVisibility({});
    f.clock.advance(500ms);
    EXPECT_FALSE(f.writes.back().contains(P::layout));
    EXPECT_FALSE(f.writes.back().contains(P::cgColumnVisibility));
}

TEST(SequenceParamsWriter, DroppedWriterPublishesNothing)
{
    kestrum::core::ManualClock clock;
    int writes = 0;
    {
        DatasetSequenceQueryParamsWriter writer(clock, std::nullopt,
                                                [&writes](const auto &) { ++writes; });
        writer.writeFrame(3);
    }
    clock.advance(1000ms);
    EXPECT_EQ(writes, 0);

    DatasetSequenceQueryParamsWriter writer(clock, std::nullopt,
                                            [&writes](const auto &) { ++writes; });
    writer.writeFrame(3);
    writer.cancel();
    clock.advance(1000ms);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(writer.isPending());
}

TEST(SequenceLoadResolution, ResolvesStepsAndRangesAgainstTheLargestFrame)
{
    struct Case
    {
        const char *name;
        std::optional<QString> load;
        qint64 largest;
        std::optional<QString> text;
        std::optional<QList<qint64>> frames;
    };
    const Case cases[] = {
        {"every fifth", QStringLiteral("/5"), 20, QStringLiteral("0,5,10,15,20"),
         QList<qint64>{0, 5, 10, 15, 20}},
        {"every frame", QStringLiteral("/1"), 20, QStringLiteral("0-20"), std::nullopt},
        {"step zero", QStringLiteral("/0"), 20, std::nullopt, std::nullopt},
        {"absent", std::nullopt, 20, std::nullopt, std::nullopt},
        {"unreadable", QStringLiteral("a-b"), 20, std::nullopt, std::nullopt},
        {"overlapping ranges", QStringLiteral("4-6,1-5,9"), 20, QStringLiteral("1-6,9"),
         QList<qint64>{1, 2, 3, 4, 5, 6, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedFrameLoad resolved = resolveFrameLoad(c.load, c.largest);
        EXPECT_EQ(resolved.text, c.text);
        EXPECT_EQ(resolved.spec.has_value(), c.text.has_value());
        if (c.frames && resolved.spec) {
            EXPECT_EQ(resolved.spec->frameIndices(), *c.frames);
        }
    }
}
