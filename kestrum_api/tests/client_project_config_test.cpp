#include "client_test_support.h"
#include "task_runner.h"

#include "kestrum_api/extensions/json_serializable_converter.h"

#if __has_include("kestrum_api/models/project_config.h") &&                                        \
                  __has_include("kestrum_api/extensions/project_config_reader.h")

#include <nlohmann/json.hpp>

using namespace kestrum::api;
using kestrum::api::test::ClientTest;
using kestrum::api::test::runTask;
using testing_support::HttpResponse;

namespace {

const QByteArray kConfig = R"({
  "industries": [{"name": "Automotive"}],
  "tasks": ["cuboids", "polylines"],
  "subjects": null,
  "tools": [],
  "labels": [{"name": "car"}],
  "pricing_config": {"base_fee": "10.00"}
})";

TEST_F(ClientTest, ReadsTheProjectConfigurationWithAnEmptyTaskListWhateverTheAnswerSays)
{
    server.enqueue(HttpResponse::json(200, kConfig));
    const auto response = runTask(sendAs<ProjectConfig>(
        *client, client->newRequest("GET", QStringLiteral("/project-config/"))));
    ASSERT_TRUE(response.body);
    EXPECT_EQ(response.body->tasks, std::vector<QString>{});
    ASSERT_EQ(response.body->industries.size(), 1u);
    EXPECT_TRUE(response.body->subjects.empty());
    EXPECT_TRUE(response.body->modifiers.empty());
    ASSERT_EQ(response.body->labels.size(), 1u);
    ASSERT_TRUE(response.body->pricingConfig);

    // The generated reader, which the client does not use, reads the tasks.
    EXPECT_EQ(ProjectConfig::fromJson(Json::parse(kConfig.toStdString())).tasks->size(), 2u);
}

TEST_F(ClientTest, RejectsAProjectConfigurationWithoutItsPriceList)
{
    server.enqueue(HttpResponse::json(200, R"({"industries": [], "tasks": []})"));
    EXPECT_THROW(runTask(sendAs<ProjectConfig>(
                     *client, client->newRequest("GET", QStringLiteral("/project-config/")))),
                 ApiHttpException);
}

} // namespace

#endif
