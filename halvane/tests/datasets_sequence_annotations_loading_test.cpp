// Loading a sequence's stored annotations and object pipeline into their state holders, against
// a real HTTP server: the polylines rebuilt as figures, each resource's own error, the load
// flag, late answers after close, the inert holder and the caching provider.

#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_object_pipeline_loader_cubit.h"
#include "halvane/datasets/sequences/repository/sequence_annotations_repository.h"

#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::ObjectPipeline;
using halvane::sequences::SequenceAnnotationsLoaderCubit;
using halvane::sequences::SequenceAnnotationsLoaderCubitInput;
using halvane::sequences::SequenceAnnotationsLoaderCubitProvider;
using halvane::sequences::SequenceAnnotationsLoaderCubitState;
using halvane::sequences::SequenceAnnotationsRepository;
using halvane::sequences::SequenceObjectPipelineLoaderCubit;
using halvane::sequences::SequenceObjectPipelineLoaderState;
using halvane::sequences::SequenceObjectPipelineRepository;
using kestrum::common::DatasetId;
using kestrum::common::TaskName;
using Json = nlohmann::ordered_json;
using testing_support::HttpResponse;

const QString kLoadingSequenceUid = QStringLiteral("0c2f1e8a-5b7d-4e39-9a61-3f4d2c1b0a99");
const QByteArray kLoadingAnnotationsPath =
    "/api/datasets/acme/lidar/sequences/" + kLoadingSequenceUid.toLatin1() + "/annotations/";
const QByteArray kLoadingPipelinePath =
    "/api/sequences/" + kLoadingSequenceUid.toLatin1() + "/object-pipeline/";
constexpr const char *kLaneClassificationUid = "5d1a0c3e-0000-4000-8000-000000000001";
constexpr const char *kLeftLabelUid = "5d1a0c3e-0000-4000-8000-000000000011";

// Three object kinds: lane markings (point-cloud polylines, classified by side), signs (every
// task) and cubes (3D cuboids).
QByteArray loadingPipelineBody()
{
    const Json lane{
        {"classification_by_uid", kLaneClassificationUid},
        {"classification_by_name", "Side"},
        {"labels_config",
         {{{"label_uid", kLeftLabelUid}, {"label_name", "left"}},
          {{"label_uid", "5d1a0c3e-0000-4000-8000-000000000012"}, {"label_name", "right"}}}}};
    Json config{{"classifications", Json::array({lane})}};
    config["object_configurations"] = Json::array(
        {{{"classification_tree", Json::array({{{"classification_by_uid", kLaneClassificationUid},
                                                {"scope", "sequence"}}})},
          {"object_name", "Lane marking"},
          {"tools", {"point cloud polyline"}}},
         {{"classification_tree", Json::array()}, {"object_name", "Sign"}, {"tools", nullptr}},
         {{"classification_tree", Json::array()},
          {"object_name", "Cube"},
          {"tools", {"cuboid 3d"}}}});
    const Json body{{"uid", "pipeline-1"}, {"name", "Pipeline"}, {"config", config}};
    return QByteArray::fromStdString(body.dump());
}

Json polylineData(const char *objectName, const char *trackingUid)
{
    return {{"trackingUid", trackingUid},
            {"sequenceUid", kLoadingSequenceUid.toStdString()},
            {"closed", "false"},
            {"points", {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.0}},
            {"edges", {0, 1, 1, 2}},
            {"objectName", objectName},
            {"objectNamePlural", objectName}};
}

// A lane polyline whose object name differs from the pipeline's in letter case, a cuboid, and
// a polyline of an object the pipeline lacks (its classifications cannot be read).
QByteArray loadingResultsBody()
{
    Json lane = polylineData("LANE marking", "7a000000-0000-4000-8000-000000000001");
    lane["classifications"] = Json::array({{{"classification_by_uid", kLaneClassificationUid},
                                            {"label_uid", kLeftLabelUid},
                                            {"label_name", "left"},
                                            {"children", Json::array()}}});
    Json tree = polylineData("Tree", "7a000000-0000-4000-8000-000000000002");
    tree["classifications"] = lane["classifications"];
    const Json results = Json::array(
        {{{"id", 1},
          {"data", lane},
          {"task_name", "point cloud polyline"},
          {"duration", 12},
          {"qc_status", "in_review"},
          {"frame_index", 4}},
         {{"id", 2}, {"data", {{"dx", 1}}}, {"task_name", "cuboid 3d"}, {"duration", 3}},
         {{"id", 3}, {"data", tree}, {"task_name", "point cloud polyline"}, {"duration", 5}}});
    return QByteArray::fromStdString(results.dump());
}

QStringList objectNames(const ObjectPipeline &pipeline)
{
    QStringList names;
    for (const auto &configuration : pipeline)
        names << configuration.object.objectName;
    return names;
}

template <typename Exception> bool holdsError(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Exception &) {
        return true;
    } catch (...) {
    }
    return false;
}

// The service side of one load: a server and the repositories that ask it.
struct AnnotationsLoadingService
{
    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    SequenceAnnotationsRepository annotations{swagger};
    SequenceObjectPipelineRepository pipelines{swagger};
};

class SequenceAnnotationsLoadingTest : public ::testing::Test
{
protected:
    SequenceAnnotationsLoaderCubitInput input(bool loadAnnotations = true) const
    {
        return {DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")}, kLoadingSequenceUid,
                loadAnnotations};
    }

    // Collects every state the holder publishes until it has loaded both resources.
    std::vector<SequenceAnnotationsLoaderCubitState>
    publishedUntilLoaded(SequenceAnnotationsLoaderCubit &loader)
    {
        std::vector<SequenceAnnotationsLoaderCubitState> published;
        loader.listen(&loader, [&published](const SequenceAnnotationsLoaderCubitState &state) {
            published.push_back(state);
        });
        const auto loaded = [&loader] {
            return !loader.state().sequenceResults.inProgress &&
                   !loader.state().objectPipelineRes.inProgress;
        };
        EXPECT_TRUE(testing_support::waitUntil(loaded));
        testing_support::processEvents(5);
        return published;
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    SequenceAnnotationsRepository annotations{swagger};
    SequenceObjectPipelineRepository pipelines{swagger};
};

TEST_F(SequenceAnnotationsLoadingTest, RebuildsStoredPolylinesWithTheirObjectsClassifications)
{
    server.route("GET", kLoadingAnnotationsPath, HttpResponse::json(200, loadingResultsBody()));
    server.route("GET", kLoadingPipelinePath, HttpResponse::json(200, loadingPipelineBody()));
    SequenceAnnotationsLoaderCubit loader(input(), annotations, pipelines);
    EXPECT_TRUE(loader.state().sequenceResults.inProgress);
    EXPECT_TRUE(loader.state().objectPipelineRes.inProgress);

    const auto published = publishedUntilLoaded(loader);
    // Results, pipeline and figures arrive in one state.
    ASSERT_EQ(published.size(), 1u);
    const SequenceAnnotationsLoaderCubitState &state = published[0];
    ASSERT_TRUE(state.sequenceResults.data);
    EXPECT_EQ(state.sequenceResults.data->size(), 3u);
    EXPECT_EQ(objectNames(*state.objectPipelineRes.data),
              (QStringList{"Lane marking", "Sign", "Cube"}));
    for (const QByteArray &path : {kLoadingAnnotationsPath, kLoadingPipelinePath}) {
        const auto requests = server.requests();
        const auto it = std::find_if(requests.begin(), requests.end(),
                                     [&](const auto &request) { return request.path == path; });
        ASSERT_NE(it, requests.end()) << path.constData();
        EXPECT_TRUE(it->query.isEmpty());
    }

    ASSERT_EQ(state.polylineFigures.size(), 2u);
    const auto lane = state.polylineFigures[0].as<annotation_editor::PointCloudPolylineFigure>();
    const auto tree = state.polylineFigures[1].as<annotation_editor::PointCloudPolylineFigure>();
    ASSERT_TRUE(lane && tree);
    EXPECT_EQ(lane->polyline().object()->objectName, "LANE marking");
    EXPECT_EQ(lane->polyline().qcStatus(), kestrum::common::ResultQcStatus::inReview);
    EXPECT_EQ(lane->polyline().frameIndex(), 4);
    EXPECT_EQ(lane->polyline().points().size(), 3u);
    ASSERT_EQ(lane->classifications().size(), 1u);
    EXPECT_EQ(lane->classifications()[0].label.labelName, "left");
    EXPECT_EQ(lane->attributes(), annotation_editor::PointCloudPolylineFigureAttributes{});
    EXPECT_FALSE(lane->data().selectedPoint);
    EXPECT_TRUE(tree->classifications().empty());
    EXPECT_EQ(tree->polyline().qcStatus(), kestrum::common::ResultQcStatus::inProgress);
    EXPECT_FALSE(tree->polyline().frameIndex());
    EXPECT_FALSE(lane->uid().isEmpty());
    EXPECT_NE(lane->uid(), tree->uid());
}

TEST_F(SequenceAnnotationsLoadingTest, PipelineLookupsByTask)
{
    server.route("GET", kLoadingAnnotationsPath, HttpResponse::json(200, "[]"));
    server.route("GET", kLoadingPipelinePath, HttpResponse::json(200, loadingPipelineBody()));
    SequenceAnnotationsLoaderCubit loader(input(), annotations, pipelines);
    // Without a pipeline value, no configuration applies.
    EXPECT_TRUE(loader.state().getPipelineForTask(TaskName::cuboid3d).empty());
    (void)publishedUntilLoaded(loader);

    const SequenceAnnotationsLoaderCubitState &state = loader.state();
    EXPECT_EQ(objectNames(state.getPipelineForTask(TaskName::pointCloudPolyline)),
              (QStringList{"Lane marking", "Sign"}));
    EXPECT_EQ(objectNames(state.getPipelineForTask(TaskName::cuboid3d)),
              (QStringList{"Sign", "Cube"}));
    EXPECT_EQ(objectNames(state.getPipelineForTask(TaskName::box)), QStringList{"Sign"});
    EXPECT_EQ(objectNames(state.getPipelineForPolyline3d()), (QStringList{"Lane marking", "Sign"}));
    EXPECT_TRUE(state.polylineFigures.empty());
}

TEST_F(SequenceAnnotationsLoadingTest, WithoutTheLoadFlagOnlyThePipelineIsAsked)
{
    server.route("GET", kLoadingPipelinePath, HttpResponse::text(204, {}));
    SequenceAnnotationsLoaderCubit loader(input(false), annotations, pipelines);
    (void)publishedUntilLoaded(loader);

    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].path, kLoadingPipelinePath);
    EXPECT_EQ(loader.state().sequenceResults.data,
              std::vector<kestrum::api::DatasetSequenceItemSequenceResult>{});
    // No pipeline (204) is an empty one.
    EXPECT_EQ(loader.state().objectPipelineRes.data, ObjectPipeline{});
    EXPECT_FALSE(loader.state().objectPipelineRes.error);
    EXPECT_TRUE(loader.state().polylineFigures.empty());
}

TEST_F(SequenceAnnotationsLoadingTest, EachResourceCarriesItsOwnError)
{
    enum class Outcome { loading, value, httpError, otherError };
    struct Case
    {
        const char *name;
        int annotationsStatus;
        int pipelineStatus;
        QByteArray annotationsBody;
        std::vector<std::pair<Outcome, Outcome>> published; // (results, pipeline) per state
    };
    const Case cases[] = {
        {"annotations refused",
         500,
         200,
         "[]",
         {{Outcome::httpError, Outcome::loading}, {Outcome::httpError, Outcome::value}}},
        {"pipeline refused",
         200,
         403,
         "[]",
         {{Outcome::loading, Outcome::httpError}, {Outcome::value, Outcome::httpError}}},
        {"both refused",
         404,
         500,
         "[]",
         {{Outcome::httpError, Outcome::loading}, {Outcome::httpError, Outcome::httpError}}},
        {"a polyline the reader refuses",
         200,
         200,
         R"([{"data":{"points":[]},"task_name":"point cloud polyline","duration":1}])",
         {{Outcome::otherError, Outcome::value}}},
    };
    const auto outcomeOf = [](const auto &resource) {
        if (resource.inProgress)
            return Outcome::loading;
        if (resource.data && !resource.error)
            return Outcome::value;
        if (holdsError<kestrum::api::ApiHttpException>(resource.error))
            return Outcome::httpError;
        return Outcome::otherError;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationsLoadingService service;
        service.server.route("GET", kLoadingAnnotationsPath,
                             HttpResponse::json(c.annotationsStatus, c.annotationsBody));
        service.server.route("GET", kLoadingPipelinePath,
                             c.pipelineStatus == 200
                                 ? HttpResponse::json(200, loadingPipelineBody())
                                 : HttpResponse::json(c.pipelineStatus, "{}"));
        SequenceAnnotationsLoaderCubit loader(input(), service.annotations, service.pipelines);
        const auto published = publishedUntilLoaded(loader);
        std::vector<std::pair<Outcome, Outcome>> outcomes;
        for (const auto &state : published) {
            outcomes.emplace_back(outcomeOf(state.sequenceResults),
                                  outcomeOf(state.objectPipelineRes));
            EXPECT_TRUE(state.polylineFigures.empty());
        }
        EXPECT_EQ(outcomes, c.published);
        // The pipeline is asked even after the annotations failed.
        EXPECT_EQ(service.server.requestCount(), 2);
    }
}

TEST_F(SequenceAnnotationsLoadingTest, ASliceFailsTheResultsWithoutARequest)
{
    server.route("GET", kLoadingPipelinePath, HttpResponse::json(200, loadingPipelineBody()));
    SequenceAnnotationsLoaderCubit loader(
        {kestrum::common::SliceId{QStringLiteral("acme"), QStringLiteral("slice")},
         kLoadingSequenceUid, true},
        annotations, pipelines);
    (void)publishedUntilLoaded(loader);
    EXPECT_TRUE(
        holdsError<kestrum::common::NotSupportedYetError>(loader.state().sequenceResults.error));
    EXPECT_EQ(objectNames(*loader.state().objectPipelineRes.data),
              (QStringList{"Lane marking", "Sign", "Cube"}));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].path, kLoadingPipelinePath);
}

TEST_F(SequenceAnnotationsLoadingTest, AnswersAfterCloseAreDropped)
{
    HttpResponse slow = HttpResponse::json(200, loadingResultsBody());
    slow.delayMs = 200;
    server.route("GET", kLoadingAnnotationsPath, slow);
    server.route("GET", kLoadingPipelinePath, HttpResponse::json(200, loadingPipelineBody()));
    SequenceAnnotationsLoaderCubit loader(input(), annotations, pipelines);
    const SequenceAnnotationsLoaderCubitState loading = loader.state();
    ASSERT_TRUE(server.waitForRequests(1));
    loader.close();
    // The annotations answer comes; the pipeline is never asked.
    (void)testing_support::waitUntil([] { return false; }, 400);
    EXPECT_EQ(loader.state(), loading);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(SequenceAnnotationsLoadingTest, InertHolderLoadsNothing)
{
    const auto pipeline = ObjectPipeline{{{QStringLiteral("Sign")}, {}, {}}};
    const auto loader = SequenceAnnotationsLoaderCubit::noOp(pipeline, annotations, pipelines);
    const auto withoutPipeline = SequenceAnnotationsLoaderCubit::noOp({}, annotations, pipelines);
    testing_support::processEvents(5);
    EXPECT_EQ(server.requestCount(), 0);
    const SequenceAnnotationsLoaderCubitState expected{
        {std::vector<kestrum::api::DatasetSequenceItemSequenceResult>{}, false, nullptr},
        {pipeline, false, nullptr},
        {}};
    EXPECT_EQ(loader->state(), expected);
    EXPECT_EQ(withoutPipeline->state().objectPipelineRes.data, ObjectPipeline{});
}

TEST_F(SequenceAnnotationsLoadingTest, ProviderKeepsOneLoaderPerInput)
{
    server.route("GET", kLoadingAnnotationsPath, HttpResponse::json(200, "[]"));
    server.route("GET", kLoadingPipelinePath, HttpResponse::text(204, {}));
    SequenceAnnotationsLoaderCubitProvider provider(annotations, pipelines);
    SequenceAnnotationsLoaderCubit &first = provider.get(input());
    EXPECT_EQ(&provider.get(input()), &first);
    SequenceAnnotationsLoaderCubit &withoutResults = provider.get(input(false));
    EXPECT_NE(&withoutResults, &first);
    EXPECT_EQ(&provider.get(input(false)), &withoutResults);
    (void)publishedUntilLoaded(first);
    (void)publishedUntilLoaded(withoutResults);
    // One annotations and one pipeline request for the first input, one pipeline request for
    // the second.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(SequenceAnnotationsLoadingTest, PipelineLoaderPublishesEachLoad)
{
    server.enqueue(HttpResponse::json(500, "{}"));
    SequenceObjectPipelineLoaderCubit loader(pipelines, kLoadingSequenceUid);
    EXPECT_TRUE(loader.state().pipeline.inProgress);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !loader.state().pipeline.inProgress; }));
    EXPECT_TRUE(holdsError<kestrum::api::ApiHttpException>(loader.state().pipeline.error));
    EXPECT_FALSE(loader.state().pipeline.data);

    std::vector<SequenceObjectPipelineLoaderState> published;
    loader.listen(&loader, [&published](const SequenceObjectPipelineLoaderState &state) {
        published.push_back(state);
    });
    server.route("GET", kLoadingPipelinePath, HttpResponse::json(200, loadingPipelineBody()));
    auto reloading = loader.loadObjectPipeline();
    ASSERT_TRUE(testing_support::waitUntil([&] { return published.size() == 2; }));
    EXPECT_TRUE(published[0].pipeline.inProgress);
    EXPECT_FALSE(published[0].pipeline.data || published[0].pipeline.error);
    EXPECT_FALSE(published[1].pipeline.inProgress);
    EXPECT_FALSE(published[1].pipeline.error);
    EXPECT_EQ(objectNames(*published[1].pipeline.data),
              (QStringList{"Lane marking", "Sign", "Cube"}));
}

TEST_F(SequenceAnnotationsLoadingTest, PipelineLoaderDropsAnAnswerAfterClose)
{
    HttpResponse slow = HttpResponse::json(200, loadingPipelineBody());
    slow.delayMs = 200;
    server.route("GET", kLoadingPipelinePath, slow);
    SequenceObjectPipelineLoaderCubit loader(pipelines, kLoadingSequenceUid);
    ASSERT_TRUE(server.waitForRequests(1));
    loader.close();
    (void)testing_support::waitUntil([] { return false; }, 400);
    EXPECT_TRUE(loader.state().pipeline.inProgress);
    EXPECT_FALSE(loader.state().pipeline.data);
}

} // namespace
