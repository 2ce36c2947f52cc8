#include "client_test_support.h"
#include "operations_models.h"
#include "task_runner.h"

#include "kestrum_api/operations/dataset_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/service_operations.h"
#include "kestrum_api/operations/work_operations.h"

#include <stdexcept>

namespace kestrum::api::test {
namespace {

using testing_support::HttpResponse;
namespace ops = operations;

class OperationsEdgeTest : public ClientTest
{
};

TEST_F(OperationsEdgeTest, QueryOrderFixedValuesAndNumbers)
{
    struct Case
    {
        const char *name;
        ApiRequest request;
        QByteArray target;
    };
    const Case cases[] = {
        {"licences without arguments",
         buildOperationRequest(*client, ops::licensesGet.spec, {}, {}), "/api/licenses/?_v=1.9.9"},
        {"payouts without a cursor",
         buildOperationRequest(*client, ops::usersUidPayoutsGet.spec, {"u1"}, {}),
         "/api/users/u1/payouts/?_v=1.9.9&include_pending=false"},
        {"payouts with a cursor, given after the flag",
         buildOperationRequest(*client, ops::usersUidPayoutsGet.spec, {"u1"},
                               {{"include_pending", false}, {"cursor", "c=1"}}),
         "/api/users/u1/payouts/?_v=1.9.9&cursor=c%3D1&include_pending=false"},
        {"absent values are left out",
         buildOperationRequest(
             *client, ops::datasetsOwnerNameSlugConfidenceGet.spec, {"o", "s"},
             {{"page", 2}, {"name", std::optional<QString>()}, {"is_sequence", true}}),
         "/api/datasets/o/s/confidence/?_v=1.9.9&is_sequence=true&page=2"},
        {"tile coordinates as numbers",
         buildOperationRequest(*client, ops::datasetsOwnerNameDatasetSlugTileGet.spec, {"o", "s"},
                               {{"tileset", "t"}, {"y", -0.25}, {"x", 1.5}}),
         "/api/datasets/o/s/tile/?_v=1.9.9&x=1.5&y=-0.25&tileset=t"},
        {"like has no final slash",
         buildOperationRequest(*client, ops::datasetsUidLikePost.spec, {"a.b"}, {}),
         "/api/datasets/a.b/like?_v=1.9.9"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        server.clearRequests();
        server.enqueue(HttpResponse::json(200, "{}"));
        (void)runTask(client->execute(item.request));
        EXPECT_EQ(onlyRequest().target, item.target);
    }
}

TEST_F(OperationsEdgeTest, WrongArgumentsFailBeforeAnythingIsSent)
{
    EXPECT_THROW((void)buildOperationRequest(*client, ops::datasetsUidLikePost.spec, {}, {}),
                 std::invalid_argument);
    EXPECT_THROW(
        (void)buildOperationRequest(*client, ops::datasetsUidLikePost.spec, {"a", "b"}, {}),
        std::invalid_argument);
    EXPECT_THROW((void)buildOperationRequest(*client, ops::datasetsUidLikePost.spec, {""}, {}),
                 std::invalid_argument);
    EXPECT_THROW((void)buildOperationRequest(*client, ops::licensesGet.spec, {}, {{"nope", 1}}),
                 std::invalid_argument);
    // Dot segments would be collapsed on the way and address the parent.
    EXPECT_THROW((void)buildOperationRequest(*client, ops::datasetsUidLikePost.spec, {".."}, {}),
                 std::invalid_argument);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OperationsEdgeTest, ADeleteAnswered204HasNoBodyAndNoError)
{
    server.enqueue(HttpResponse::json(204, ""));
    const auto response = runTask(callOperation(
        *client, ops::datasetsDatasetUidCollaboratorsCollaboratorUidDelete, {"d", "c"}));
    EXPECT_EQ(response.statusCode, 204);
    EXPECT_FALSE(response.body.has_value());
    EXPECT_FALSE(response.error.has_value());
    EXPECT_EQ(onlyRequest().path, "/api/datasets/d/collaborators/c");
    EXPECT_EQ(onlyRequest().method, "DELETE");
}

} // namespace
} // namespace kestrum::api::test
