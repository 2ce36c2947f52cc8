// Submitting the 3D editor's object edits in bulk against a real HTTP server: outcomes, one
// request at a time with waiting submissions sent afterwards, and nothing after close.

#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using annotation_editor::AnnotationModificationsSubmission;
using annotation_editor::AnnotationModificationsSubmissionCubit;
using annotation_editor::AnnotationModificationsSubmissionCubitState;
using kestrum::api::DatasetObjectEdition;
using testing_support::HttpResponse;
using SubmissionJson = nlohmann::ordered_json;

constexpr const char *kBulkEditionPath = "/api/datasets/acme/lidar/bulk-edition/";

DatasetObjectEdition submissionEdit(const char *objectUuid)
{
    DatasetObjectEdition edit{};
    edit.objectUuid = QString::fromLatin1(objectUuid);
    return edit;
}

// The object uuids of one request body.
std::vector<std::string> sentObjectUuids(const testing_support::HttpRequest &request)
{
    std::vector<std::string> uuids;
    for (const auto &edit : SubmissionJson::parse(request.body.toStdString()))
        uuids.push_back(edit["object_uuid"].get<std::string>());
    return uuids;
}

template <typename Error> bool holdsError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error &) {
        return true;
    } catch (...) {
        return false;
    }
}

class AnnotationModificationsSubmissionTest : public ::testing::Test
{
protected:
    AnnotationModificationsSubmissionTest()
    {
        cubit.listen(&context, [this](const AnnotationModificationsSubmissionCubitState &state) {
            states.push_back(state);
        });
    }

    [[nodiscard]] bool waitForStates(std::size_t count)
    {
        return testing_support::waitUntil([&] { return states.size() >= count; });
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::DatasetBulkEditionRepository repository{swagger};
    AnnotationModificationsSubmissionCubit cubit{
        kestrum::common::DatasetId{QStringLiteral("acme"), QStringLiteral("lidar")}, repository};
    QObject context;
    std::vector<AnnotationModificationsSubmissionCubitState> states;
};

TEST_F(AnnotationModificationsSubmissionTest, AnswerOfTheServiceEndsDoneOrFailed)
{
    struct Case
    {
        const char *name;
        int status;
        bool done;
    };
    const Case cases[] = {
        {"200", 200, true}, {"201", 201, true}, {"400", 400, false}, {"404", 404, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        server.clearRequests();
        server.enqueue(
            HttpResponse::json(c.status, c.done ? R"([{"object_uuid":"back","action":"upsert"}])"
                                                : R"({"detail":"no"})"));
        auto submitting = cubit.submitModifications({submissionEdit("a"), submissionEdit("b")});
        testing_support::runTask(std::move(submitting));
        ASSERT_TRUE(waitForStates(2));

        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.requests().front().method, "POST");
        EXPECT_EQ(server.requests().front().path, kBulkEditionPath);
        EXPECT_EQ(sentObjectUuids(server.requests().front()), (std::vector<std::string>{"a", "b"}));

        ASSERT_EQ(states.size(), 2u);
        const auto &running = states[0].submissionResource;
        EXPECT_TRUE(running.inProgress);
        EXPECT_FALSE(running.hasData());
        EXPECT_FALSE(running.hasError());
        const auto &outcome = states[1].submissionResource;
        EXPECT_FALSE(outcome.inProgress);
        if (c.done) {
            ASSERT_TRUE(outcome.hasData());
            ASSERT_EQ(outcome.data->size(), 1u);
            EXPECT_EQ(outcome.data->front().objectUuid, QStringLiteral("back"));
            EXPECT_FALSE(outcome.hasError());
        } else {
            EXPECT_FALSE(outcome.hasData());
            ASSERT_TRUE(holdsError<kestrum::api::ApiHttpException>(outcome.error));
            try {
                std::rethrow_exception(outcome.error);
            } catch (const kestrum::api::ApiHttpException &error) {
                EXPECT_EQ(error.responseCode(), c.status);
            }
        }
    }
}

TEST_F(AnnotationModificationsSubmissionTest, EmptyEditsEndInNoModificationsAndReplaceTheEditions)
{
    server.enqueue(HttpResponse::json(200, R"([{"object_uuid":"back","action":"upsert"}])"));
    auto first = cubit.submitModifications({submissionEdit("a")});
    testing_support::runTask(std::move(first));
    ASSERT_TRUE(cubit.state().submissionResource.hasData());

    auto empty = cubit.submitModifications({});
    testing_support::runTask(std::move(empty));
    const auto &resource = cubit.state().submissionResource;
    EXPECT_FALSE(resource.hasData());
    EXPECT_FALSE(resource.inProgress);
    EXPECT_TRUE(holdsError<annotation_editor::NoModificationsToSubmitException>(resource.error));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(AnnotationModificationsSubmissionTest, ASliceFailsWithoutARequest)
{
    AnnotationModificationsSubmissionCubit sliceCubit{
        kestrum::common::SliceId{QStringLiteral("acme"), QStringLiteral("slice")}, repository};
    auto submitting = sliceCubit.submitModifications({submissionEdit("a")});
    testing_support::runTask(std::move(submitting));
    EXPECT_TRUE(holdsError<kestrum::common::NotSupportedYetError>(
        sliceCubit.state().submissionResource.error));
    EXPECT_EQ(server.requestCount(), 0);
}

// A second submission while the first request runs used to be dropped; it now waits and goes
// out after the first answer, never beside it.
TEST_F(AnnotationModificationsSubmissionTest, ASubmissionWhileOneRunsGoesOutAfterTheAnswer)
{
    HttpResponse slow = HttpResponse::json(200, R"([{"object_uuid":"first","action":"upsert"}])");
    slow.delayMs = 300;
    server.enqueue(slow);
    server.enqueue(HttpResponse::json(200, R"([{"object_uuid":"second","action":"upsert"}])"));

    auto first = cubit.submitModifications({submissionEdit("a")});
    ASSERT_TRUE(server.waitForRequests(1));
    auto second = cubit.submitModifications({submissionEdit("b")});
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(cubit.waitingSubmissions(), 1u);
    testing_support::processEvents();
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(cubit.state().submissionResource.inProgress);

    testing_support::runTask(std::move(first));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(sentObjectUuids(server.requests()[1]), (std::vector<std::string>{"b"}));
    ASSERT_TRUE(waitForStates(4));
    std::vector<bool> inProgress;
    std::vector<QString> returned;
    for (const auto &state : states) {
        inProgress.push_back(state.submissionResource.inProgress);
        if (state.submissionResource.hasData())
            returned.push_back(state.submissionResource.data->front().objectUuid);
    }
    EXPECT_EQ(inProgress, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(returned, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
}

// A waiting submission computes its edits only after the running one answered, and a
// submission moves the caller's baseline only when the service accepted it.
TEST_F(AnnotationModificationsSubmissionTest, BaselineMovesOnlyOnSuccess)
{
    HttpResponse refused = HttpResponse::json(500, R"({"detail":"down"})");
    refused.delayMs = 200;
    server.enqueue(refused);
    server.enqueue(HttpResponse::json(200, R"([{"object_uuid":"x","action":"upsert"}])"));

    std::vector<QString> log;
    auto submissionNamed = [&log](const QString &name) {
        AnnotationModificationsSubmission submission;
        submission.computeEdits = [&log, name] {
            log.push_back(name + QStringLiteral(" computed"));
            return std::vector<DatasetObjectEdition>{submissionEdit("a")};
        };
        submission.onAccepted = [&log, name](const std::vector<DatasetObjectEdition> &) {
            log.push_back(name + QStringLiteral(" accepted"));
        };
        return submission;
    };
    auto first = cubit.submit(submissionNamed(QStringLiteral("first")));
    ASSERT_TRUE(server.waitForRequests(1));
    auto second = cubit.submit(submissionNamed(QStringLiteral("second")));
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("first computed")}));
    testing_support::runTask(std::move(first));

    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("first computed"),
                                         QStringLiteral("second computed"),
                                         QStringLiteral("second accepted")}));
    EXPECT_TRUE(cubit.state().submissionResource.hasData());
}

TEST_F(AnnotationModificationsSubmissionTest, CloseWhileARequestRunsPublishesAndSendsNothing)
{
    HttpResponse slow = HttpResponse::json(200, R"([{"object_uuid":"x","action":"upsert"}])");
    slow.delayMs = 200;
    server.enqueue(slow);
    auto first = cubit.submitModifications({submissionEdit("a")});
    ASSERT_TRUE(server.waitForRequests(1));
    auto waiting = cubit.submitModifications({submissionEdit("b")});
    ASSERT_TRUE(waitForStates(1));
    cubit.close();
    testing_support::runTask(std::move(first));
    testing_support::processEvents();

    EXPECT_EQ(states.size(), 1u);
    EXPECT_TRUE(cubit.state().submissionResource.inProgress);
    EXPECT_EQ(server.requestCount(), 1);

    auto afterClose = cubit.submitModifications({submissionEdit("c")});
    testing_support::runTask(std::move(afterClose));
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
