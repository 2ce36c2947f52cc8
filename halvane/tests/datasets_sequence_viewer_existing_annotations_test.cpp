#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations.h"
#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_listener.h"

#include <kestrum_common/lidar/lidar_sequence.h>

#include <QUuid>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using halvane::sequences::Frame;
using halvane::sequences::SequenceDetail;
using halvane::sequences::SequenceExistingTracks;
using halvane::sequences::SnippetCuboidsByFrame;
using kestrum::api::DatasetSequenceItemSequenceResult;
using kestrum::api::DatasetSequenceItemSequenceResultQcStatus;
using kestrum::api::DatasetSequenceItemSequenceResultTaskName;
using kestrum::common::LidarFrameKey;
using kestrum::common::ResultQcStatus;
using Json = nlohmann::ordered_json;

const char *kObjectA = "00000000-0000-0000-0000-00000000000a";
const char *kObjectB = "00000000-0000-0000-0000-00000000000b";
const char *kSequenceUid = "00000000-0000-0000-0000-0000000000ff";

LidarFrameKey existingAnnotationsFrameKey(int index)
{
    return {QStringLiteral("frame-%1").arg(index), index};
}

Json cuboidItem(const char *objectId, double x, const char *label = "car",
                const char *system = "world")
{
    Json data = {{"object_id", objectId},
                 {"coordinate_system", system},
                 {"position", {{"px", x}, {"py", 0}, {"pz", 0}}},
                 {"dimensions", {{"dx", 4}, {"dy", 2}, {"dz", 1.5}}},
                 {"rotation", {{"qx", 0}, {"qy", 0}, {"qz", 0}, {"qw", 1}}}};
    if (label)
        data["label"] = label;
    return {{"type", "cuboid"}, {"uid", "00000000-0000-0000-0000-000000000123"}, {"data", data}};
}

Json polylineData(std::optional<std::string> trackingUid)
{
    Json data = {{"sequenceUid", kSequenceUid},
                 {"points", {0, 0, 0, 1, 1, 1}},
                 {"edges", {0, 1}},
                 {"objectName", "lane"},
                 {"objectNamePlural", "lanes"}};
    if (trackingUid)
        data["trackingUid"] = *trackingUid;
    return data;
}

Json snippetOf(std::vector<Json> firstItems, std::vector<Json> secondItems = {})
{
    Json results = Json::array({Json{{"items", firstItems}}});
    if (!secondItems.empty())
        results.push_back(Json{{"items", secondItems}});
    return {{"results", results}};
}

// One frame record per snippet (absent: the frame has none); frame 0 carries a pose.
std::shared_ptr<const SequenceDetail>
sequenceWithSnippets(const std::vector<std::optional<Json>> &snippets)
{
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < snippets.size(); ++i) {
        Frame::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.index = int(i);
        fields.frameKey = existingAnnotationsFrameKey(int(i));
        if (snippets[i])
            fields.exportSnippet = kestrum::api::JsonObject(*snippets[i]);
        std::optional<Eigen::Vector3d> position;
        std::optional<Eigen::Quaterniond> heading;
        if (i == 0) {
            position = Eigen::Vector3d(10, 0, 0);
            heading = Eigen::Quaterniond::Identity();
        }
        frames.emplace_back(std::move(fields), position, heading);
    }
    SequenceDetail::Fields fields;
    fields.uid = QUuid::createUuid();
    fields.key = QStringLiteral("sequence");
    fields.allFrames = std::make_shared<const std::vector<Frame>>(frames);
    fields.frames = frames;
    return std::make_shared<const SequenceDetail>(std::move(fields));
}

DatasetSequenceItemSequenceResult
resultFor(const char *objectUuid, DatasetSequenceItemSequenceResultTaskName task,
          std::optional<DatasetSequenceItemSequenceResultQcStatus> qc)
{
    DatasetSequenceItemSequenceResult result;
    result.data = kestrum::api::JsonValue(Json::object());
    result.taskName = task;
    result.objectUuid = QString::fromLatin1(objectUuid);
    result.qcStatus = qc;
    return result;
}

struct ReportLog
{
    std::vector<QString> lines;
    halvane::sequences::ExistingAnnotationsReport sink()
    {
        return [this](const QString &line) { lines.push_back(line); };
    }
};

TEST(SequenceExistingAnnotations, CuboidSnippetsKeepTheFirstResultAndTheLaterItemOfAnObject)
{
    ReportLog log;
    const auto sequence = sequenceWithSnippets({
        snippetOf({cuboidItem(kObjectA, 1), cuboidItem(kObjectB, 2), cuboidItem(kObjectA, 3)},
                  {cuboidItem(kObjectB, 99)}),
        std::nullopt,
        Json{{"results", Json::array()}},
        snippetOf({cuboidItem(kObjectA, 5, "car", "frame"), Json{{"type", "cuboid"}, {"data", 7}}}),
    });
    const auto parsed =
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence(), log.sink());

    ASSERT_EQ(parsed.size(), 4u) << "every frame of the record gets an entry";
    const auto &first = parsed.at(existingAnnotationsFrameKey(0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].trackingUid(), QUuid::fromString(QLatin1String(kObjectA)));
    EXPECT_DOUBLE_EQ(first[0].worldPx(), 3) << "the later item wins, at the first's position";
    EXPECT_EQ(first[1].trackingUid(), QUuid::fromString(QLatin1String(kObjectB)));
    EXPECT_DOUBLE_EQ(first[1].worldPx(), 2) << "the second result is never read";
    EXPECT_TRUE(parsed.at(existingAnnotationsFrameKey(1)).empty());
    EXPECT_TRUE(parsed.at(existingAnnotationsFrameKey(2)).empty());
    // Frame 3 has no pose: its sensor-based cuboid and its malformed item are both dropped.
    EXPECT_TRUE(parsed.at(existingAnnotationsFrameKey(3)).empty());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.lines[0].contains(QLatin1String("sensorWorldPosition")));
}

TEST(SequenceExistingAnnotations, SensorBasedCuboidsUseTheLoadedFramePoseFirst)
{
    const auto sequence =
        sequenceWithSnippets({snippetOf({cuboidItem(kObjectA, 1, "car", "frame")})});
    const auto fromRecord =
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence());
    ASSERT_EQ(fromRecord.at(existingAnnotationsFrameKey(0)).size(), 1u);
    EXPECT_NEAR(fromRecord.at(existingAnnotationsFrameKey(0))[0].worldPx(), 11, 1e-6);

    kestrum::common::LidarFrame loaded =
        kestrum::common::LidarFrame::withKey(existingAnnotationsFrameKey(0));
    loaded.sensor = kestrum::common::LidarSensor(
        {50, 0, 0}, {50, 0, 0}, Eigen::Quaterniond::Identity(), Eigen::Quaterniond::Identity());
    const auto fromLoaded =
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence({loaded}));
    EXPECT_NEAR(fromLoaded.at(existingAnnotationsFrameKey(0))[0].worldPx(), 51, 1e-6);
}

TEST(SequenceExistingAnnotations, CuboidTracksFollowObjectsAcrossFramesWithTheirResults)
{
    const auto sequence = sequenceWithSnippets({
        snippetOf({cuboidItem(kObjectA, 1), cuboidItem(kObjectB, 2, nullptr)}),
        snippetOf({cuboidItem(kObjectB, 3, nullptr)}),
        snippetOf({cuboidItem(kObjectA, 4)}),
    });
    auto parsed = parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence());
    // Object B is missing from frame 2, object A from frame 1.
    auto cuboids = std::make_shared<const SnippetCuboidsByFrame>(parsed);

    const std::vector<DatasetSequenceItemSequenceResult> results = {
        resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::polyline3d,
                  DatasetSequenceItemSequenceResultQcStatus::openQcIssues),
        resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::cuboid3d,
                  DatasetSequenceItemSequenceResultQcStatus::kestrumAccepted),
        resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::cuboid3d,
                  DatasetSequenceItemSequenceResultQcStatus::inReview),
    };
    SequenceExistingTracks tracks;
    const auto list = tracks.cuboidTracks(cuboids, results, std::nullopt);
    ASSERT_EQ(list->size(), 2u);
    const auto &a = (*list)[0];
    EXPECT_EQ(a.uid, QLatin1String(kObjectA));
    EXPECT_EQ(a.qcStatus, ResultQcStatus::kestrumAccepted) << "first cuboid result only";
    EXPECT_EQ(a.cuboidsByFrame.size(), 2u);
    EXPECT_FALSE(a.cuboidsByFrame.contains(existingAnnotationsFrameKey(1)));
    ASSERT_TRUE(a.object.has_value());
    EXPECT_EQ(a.object->objectName, QLatin1String("car"));
    EXPECT_EQ(a.object->color, kestrum::common::AnnotationObject::kDefaultColor);
    const auto &b = (*list)[1];
    EXPECT_EQ(b.qcStatus, ResultQcStatus::inProgress) << "no result";
    EXPECT_FALSE(b.object.has_value()) << "no label, no object";
    EXPECT_TRUE(b.classifications.empty());
    EXPECT_EQ(b.cuboidsByFrame.size(), 2u);

    EXPECT_EQ(tracks.cuboidTracks(cuboids, results, std::nullopt), list)
        << "unchanged inputs give the same list";
    auto copied = std::make_shared<const SnippetCuboidsByFrame>(parsed);
    EXPECT_EQ(tracks.cuboidTracks(copied, results, std::nullopt), list);
    auto fewerResults = results;
    fewerResults.pop_back();
    EXPECT_NE(tracks.cuboidTracks(copied, fewerResults, std::nullopt), list);
}

TEST(SequenceExistingAnnotations, UnknownQcStatusReadsAsInProgressAndIsReportedOnce)
{
    ReportLog log;
    SequenceExistingTracks tracks(log.sink());
    const auto unknown = DatasetSequenceItemSequenceResultQcStatus::swaggerGeneratedUnknown;
    EXPECT_EQ(tracks.qcStatusOf(unknown), ResultQcStatus::inProgress);
    EXPECT_EQ(tracks.qcStatusOf(unknown), ResultQcStatus::inProgress);
    EXPECT_EQ(tracks.qcStatusOf(std::nullopt), ResultQcStatus::inProgress);
    EXPECT_EQ(tracks.qcStatusOf(DatasetSequenceItemSequenceResultQcStatus::customerAccepted),
              ResultQcStatus::customerAccepted);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].startsWith(QLatin1String("Invalid result qc status: ")));

    // A track whose result carries it is still built.
    const auto sequence = sequenceWithSnippets({snippetOf({cuboidItem(kObjectA, 1)})});
    auto cuboids = std::make_shared<const SnippetCuboidsByFrame>(
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence()));
    const auto list = tracks.cuboidTracks(
        cuboids,
        {resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::cuboid3d, unknown)},
        std::nullopt);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().qcStatus, ResultQcStatus::inProgress);
}

TEST(SequenceExistingAnnotations, PolylineTracksTakeTheirUidFromObjectUuidThenUid)
{
    const std::string explicitUid = "00000000-0000-0000-0000-0000000000ee";
    const auto sequence = sequenceWithSnippets({
        snippetOf({
            Json{{"type", "polyline 3d"},
                 {"object_uuid", kObjectA},
                 {"uid", kObjectB},
                 {"data", polylineData(std::nullopt)}},
            Json{{"type", "polyline 3d"}, {"uid", kObjectB}, {"data", polylineData(std::nullopt)}},
            Json{{"type", "polyline 3d"},
                 {"object_uuid", kObjectA},
                 {"data", polylineData(explicitUid)}},
            Json{{"type", "cuboid"}, {"data", polylineData(std::nullopt)}},
        }),
        snippetOf({Json{{"type", "polyline 3d"},
                        {"object_uuid", kObjectA},
                        {"data", polylineData(std::nullopt)}}}),
    });
    const auto parsed = parsePolyline3dsFromExportSnippets(*sequence);
    const auto &first = parsed.at(existingAnnotationsFrameKey(0));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].trackingUid(), QUuid::fromString(QLatin1String(kObjectA)));
    EXPECT_EQ(first[1].trackingUid(), QUuid::fromString(QLatin1String(kObjectB)));
    EXPECT_EQ(first[2].trackingUid(), QUuid::fromString(QString::fromStdString(explicitUid)))
        << "an explicit tracking uid is never overwritten";

    SequenceExistingTracks tracks;
    const std::vector<DatasetSequenceItemSequenceResult> results = {
        resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::polyline3d,
                  DatasetSequenceItemSequenceResultQcStatus::inReview)};
    const auto list = tracks.polyline3dTracks(sequence, results, std::nullopt);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].polylinesByFrame.size(), 2u);
    EXPECT_EQ((*list)[0].qcStatus, ResultQcStatus::inReview);
    EXPECT_EQ((*list)[1].qcStatus, ResultQcStatus::inProgress);
    EXPECT_EQ(tracks.polyline3dTracks(sequence, results, std::nullopt), list);
}

TEST(SequenceExistingAnnotations, LoaderFormKeepsObjectIdsPerFrame)
{
    const auto sequence =
        sequenceWithSnippets({snippetOf({cuboidItem(kObjectA, 1)}), std::nullopt});
    const auto loaderForm = halvane::sequences::toCuboidsLoaderForm(
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence()));
    ASSERT_EQ(loaderForm.size(), 2u);
    ASSERT_EQ(loaderForm.at(existingAnnotationsFrameKey(0)).size(), 1u);
    EXPECT_EQ(loaderForm.at(existingAnnotationsFrameKey(0))[0].objectId, QLatin1String(kObjectA));
}

} // namespace

namespace {

// Records what the listener hands to the scene and the metrics.
struct RecordingAnnotationsSink final : halvane::sequences::SequenceExistingAnnotationsSink
{
    void setCuboidTracks(std::vector<annotation_editor::LidarCuboidTrack> tracks) override
    {
        cuboidTrackCalls.push_back(std::move(tracks));
    }
    bool hasCuboidMeshManager() const override { return true; }
    void loadFrameCuboids(const annotation_editor::CuboidsPerFrame &cuboids) override
    {
        loadedFrameCuboids.push_back(cuboids);
    }
    void showPointCloudPolylines(const std::vector<annotation_editor::FigurePtr> &) override
    {
        ++pointCloudPolylineCalls;
    }
    void replace3dPolylines(std::vector<annotation_editor::Polyline3dTrackPtr> tracks) override
    {
        polylineCalls.push_back(tracks.size());
    }
    void metricsLoadClassificationConfig(const halvane::sequences::ObjectPipeline &) override
    {
        calls.push_back("pipeline");
    }
    void metricsLoadPolylineFigures(const std::vector<annotation_editor::FigurePtr> &) override
    {
        calls.push_back("polyline figures");
    }
    void metricsOnSequenceAnnotationsLoaded() override { calls.push_back("annotations loaded"); }
    void metricsOnKestrumCuboidsLoaded() override { calls.push_back("cuboids loaded"); }

    std::vector<std::vector<annotation_editor::LidarCuboidTrack>> cuboidTrackCalls;
    std::vector<annotation_editor::CuboidsPerFrame> loadedFrameCuboids;
    int pointCloudPolylineCalls = 0;
    std::vector<std::size_t> polylineCalls;
    std::vector<std::string> calls;
};

TEST(SequenceExistingAnnotationsListener, AppliesLoadedAnnotationsAndParsesEarlyCuboidsOnce)
{
    const auto sequence = sequenceWithSnippets({
        snippetOf({cuboidItem(kObjectA, 1), Json{{"type", "polyline 3d"},
                                                 {"object_uuid", kObjectB},
                                                 {"data", polylineData(std::nullopt)}}}),
        snippetOf({cuboidItem(kObjectA, 2)}),
    });
    RecordingAnnotationsSink sink;
    SequenceExistingTracks tracks;
    kestrum::common::CuboidsLoaderCubit cuboidsLoader(false, {}, {});
    auto sequenceCuboids = std::make_shared<const SnippetCuboidsByFrame>(
        parseCuboidsFromExportSnippets(*sequence, kestrum::common::LidarSequence()));
    bool cuboidEditor = false;
    halvane::sequences::SequenceExistingAnnotationsListener listener(
        {sink, tracks, &cuboidsLoader, [&] { return sequence; }, [&] { return cuboidEditor; },
         [] { return false; }, [&] { return sequenceCuboids; }});

    halvane::sequences::SequenceAnnotationsLoaderCubitState empty;
    empty.sequenceResults.data = halvane::sequences::SequenceResultList{};
    listener.initialize(empty);
    EXPECT_FALSE(listener.earlyCuboidsParsed()) << "no results: cuboids wait for the frames";
    EXPECT_TRUE(sink.cuboidTrackCalls.empty());
    ASSERT_EQ(sink.polylineCalls.size(), 1u);
    EXPECT_EQ(sink.polylineCalls[0], 1u);

    auto loaded = empty;
    loaded.sequenceResults.data = halvane::sequences::SequenceResultList{
        resultFor(kObjectA, DatasetSequenceItemSequenceResultTaskName::cuboid3d,
                  DatasetSequenceItemSequenceResultQcStatus::inReview)};
    loaded.objectPipelineRes.data = halvane::sequences::ObjectPipeline{};
    listener.onState(empty, loaded);
    ASSERT_EQ(sink.cuboidTrackCalls.size(), 1u);
    ASSERT_EQ(sink.cuboidTrackCalls[0].size(), 1u);
    EXPECT_EQ(sink.cuboidTrackCalls[0][0].frames.size(), 2u);
    EXPECT_TRUE(listener.earlyCuboidsParsed());
    EXPECT_EQ(cuboidsLoader.state().kestrumCuboids.size(), 2u);
    EXPECT_FALSE(cuboidsLoader.state().sensorDataComplete);
    EXPECT_EQ(sink.loadedFrameCuboids.size(), 1u);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"cuboids loaded", "polyline figures",
                                                    "pipeline", "annotations loaded"}));

    sink.calls.clear();
    listener.onState(loaded, loaded);
    EXPECT_TRUE(sink.calls.empty()) << "an unchanged state does nothing";
    auto reloaded = loaded;
    reloaded.objectPipelineRes.inProgress = true;
    listener.onState(loaded, reloaded);
    EXPECT_EQ(sink.loadedFrameCuboids.size(), 1u) << "early cuboids are parsed once";
    EXPECT_EQ(sink.polylineCalls.size(), 2u) << "the same track list is not handed over again";
}

} // namespace
