// Conversions and readers on API models: the created project as a Project, the labels and
// parent index of a task definition's extra settings, the identity camera calibration.

#include "kestrum_api/extensions/camera_calibration_data_extension.h"
#include "kestrum_api/extensions/project_create_mapper.h"
#include "kestrum_api/extensions/task_definition_readers.h"
#include "kestrum_api/models/organization.h"
#include "kestrum_api/models/task_definition.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace api = kestrum::api;
using api::Json;

api::TaskDefinition definitionWithExtra(const char *extraJson)
{
    api::TaskDefinition definition;
    definition.type = QStringLiteral("classification");
    if (extraJson)
        definition.extra = api::JsonValue(Json::parse(extraJson));
    return definition;
}

TEST(ModelConversionsTest, CreatedProjectKeepsIndustryAndDropsOrganization)
{
    api::ProjectCreate created;
    created.uid = QStringLiteral("p-1");
    created.name = QStringLiteral("Roads");
    created.taskType = api::ProjectCreateTaskType::pointCloudAnnotation;
    created.status = api::ProjectCreateStatus::swaggerGeneratedUnknown;
    created.visibility = api::ProjectCreateVisibility::private_;
    created.isActive = true;
    created.isImported = true;
    created.shortDescription = QStringLiteral("short");
    created.taskTimeCapSeconds = 30;
    created.industry = 4;
    created.industryUid = QStringLiteral("ind-4");
    created.organization = std::make_shared<const api::Organization>();
    created.datasetUids = {QStringLiteral("d-1"), QStringLiteral("d-2")};
    created.taskDefinitions.push_back(definitionWithExtra(R"({"categories": []})"));
    created.liked = true;

    const api::Project project = api::project_create_mapper::toProject(created);
    EXPECT_EQ(project.uid, created.uid);
    EXPECT_EQ(project.name, created.name);
    EXPECT_EQ(project.taskType, api::ProjectTaskType::pointCloudAnnotation);
    EXPECT_EQ(project.status, api::ProjectStatus::swaggerGeneratedUnknown);
    EXPECT_EQ(project.visibility, api::ProjectVisibility::private_);
    EXPECT_EQ(project.isActive, true);
    EXPECT_EQ(project.industry, 4);
    EXPECT_EQ(project.industryUid, QStringLiteral("ind-4"));
    EXPECT_EQ(project.datasetUids, created.datasetUids);
    EXPECT_EQ(project.organization, nullptr);
    EXPECT_FALSE(project.isImported);
    EXPECT_FALSE(project.shortDescription);
    EXPECT_FALSE(project.taskTimeCapSeconds);
    EXPECT_FALSE(project.slices);
    EXPECT_FALSE(project.liked);
    ASSERT_TRUE(project.taskDefinitions);
    ASSERT_TRUE(project.taskDefinitions->json().is_array());
    ASSERT_EQ(project.taskDefinitions->json().size(), 1U);
    EXPECT_EQ(project.taskDefinitions->json()[0], created.taskDefinitions[0].toJson());

    api::ProjectCreate bare;
    bare.name = QStringLiteral("Bare");
    const api::Project empty = api::project_create_mapper::toProject(bare);
    EXPECT_FALSE(empty.taskType);
    EXPECT_FALSE(empty.status);
    EXPECT_FALSE(empty.visibility);
}

TEST(ModelConversionsTest, TaskDefinitionReaders)
{
    const auto labels = api::classificationLabels(
        definitionWithExtra(R"({"categories": [{"label": "car"}, {"label": "bus", "x": 1}]})"));
    EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("car"), QStringLiteral("bus")}));
    EXPECT_TRUE(api::classificationLabels(definitionWithExtra(R"({"categories": []})")).empty());

    EXPECT_EQ(api::parentCategoryIndex(definitionWithExtra(R"({"parent_category_index": 3})")), 3);
    EXPECT_EQ(api::parentCategoryIndex(definitionWithExtra(R"({"parent_category_index": null})")),
              std::nullopt);
    EXPECT_EQ(api::parentCategoryIndex(definitionWithExtra("{}")), std::nullopt);

    struct Bad
    {
        const char *name;
        const char *extra; // nullptr: no extra
        bool labels;       // which reader
    };
    const Bad bad[] = {
        {"no extra", nullptr, true},
        {"extra a list", "[]", true},
        {"categories missing", "{}", true},
        {"categories a map", R"({"categories": {}})", true},
        {"category not a map", R"({"categories": ["car"]})", true},
        {"label a number", R"({"categories": [{"label": 1}]})", true},
        {"label missing", R"({"categories": [{}]})", true},
        {"index extra text", R"("x")", false},
        {"index a fraction", R"({"parent_category_index": 1.5})", false},
        {"index text", R"({"parent_category_index": "1"})", false},
    };
    for (const Bad &item : bad) {
        SCOPED_TRACE(item.name);
        const auto definition = definitionWithExtra(item.extra);
        if (item.labels)
            EXPECT_THROW((void)api::classificationLabels(definition), std::invalid_argument);
        else
            EXPECT_THROW((void)api::parentCategoryIndex(definition), std::invalid_argument);
    }
}

TEST(ModelConversionsTest, IdentityCameraCalibration)
{
    const auto identity = api::camera_calibration_data_extension::identity();
    EXPECT_EQ(identity.toJson(), Json::parse(R"({"dx": 0.0, "dy": 0.0, "dz": 0.0, "qx": 0.0,
        "qy": 0.0, "qz": 0.0, "qw": 1.0, "sensor_id": null})"));
}

} // namespace
