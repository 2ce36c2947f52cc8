// Task definitions with their children, the two copy operations, the catalogue entries,
// prices, industry choices and licences.

#include "records_case_table.h"

#include "kestrum_api/extensions/modifier_extension.h"
#include "kestrum_api/extensions/task_definition_extension.h"
#include "kestrum_api/models/industry.h"
#include "kestrum_api/models/industry_choices_response.h"
#include "kestrum_api/models/licenses_get_response.h"
#include "kestrum_api/models/modifier.h"
#include "kestrum_api/models/pricing_config.h"
#include "kestrum_api/models/project_config_image.h"
#include "kestrum_api/models/scope.h"
#include "kestrum_api/models/subject.h"
#include "kestrum_api/models/task_definition.h"
#include "kestrum_api/models/task_definition_extra.h"
#include "kestrum_api/models/task_pricing.h"
#include "kestrum_api/models/tool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace api = kestrum::api;
using api::Json;
using records_cases::json;
using records_cases::ReadCase;
using records_cases::roundTrip;
using records_cases::with;

constexpr const char *kRecordsTaskDefinitionDefinition = R"({"type": "crop", "object": "car",
    "object_plural": null, "instructions": null, "extra": null, "children": [], "version": null,
    "name": null, "subject": null, "scope": null, "modifiers": [], "classification_by": null,
    "redundancy_rate": null, "does_require_review": true, "session_definition_uid": null,
    "review_session_definition_uid": null, "station_uid": null, "review_station_uid": null,
    "metrics": null, "review_metrics": null, "tool_config": null})";

constexpr const char *kTool = R"({"uid": null, "task_name": null, "name": "t",
    "name_plural": "ts", "subject_uid": null, "images": [], "article_uid": null,
    "article_id": null, "annotator_module_id": null, "reviewer_module_id": null})";

Json definitionWith(const char *patch)
{
    return with(kRecordsTaskDefinitionDefinition, patch);
}

const ReadCase kRecordsTaskDefinitionCases[] = {
    {"does_require_review missing reads true", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car"})", json(kRecordsTaskDefinitionDefinition)},
    {"does_require_review null reads true", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car", "does_require_review": null})",
     json(kRecordsTaskDefinitionDefinition)},
    {"does_require_review false kept", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car", "does_require_review": false})",
     definitionWith(R"({"does_require_review": false})")},
    {"extra keeps a list", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car", "extra": [1, "a", {"z": null}]})",
     definitionWith(R"({"extra": [1, "a", {"z": null}]})")},
    {"extra keeps a number", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car", "extra": 2.5})", definitionWith(R"({"extra": 2.5})")},
    {"tool_config given a list fails", roundTrip<api::TaskDefinition>(),
     R"({"type": "crop", "object": "car", "tool_config": []})", std::nullopt,
     "TaskDefinition.tool_config"},
    {"without object fails", roundTrip<api::TaskDefinition>(), R"({"type": "crop"})", std::nullopt,
     "TaskDefinition.object"},
    {"a child without object fails the whole tree", roundTrip<api::TaskDefinition>(),
     R"({"type": "a", "object": "b", "children": [{"type": "c", "object": "d"},
         {"type": "e", "children": []}]})",
     std::nullopt, "TaskDefinition.children[1] > TaskDefinition.object"},

    // Prices.
    {"a price given as a number fails", roundTrip<api::TaskPricing>(),
     R"({"price_per_annotation": 1.5})", std::nullopt, "TaskPricing.price_per_annotation"},
    {"a price given as text is kept as it is", roundTrip<api::TaskPricing>(),
     R"({"price_per_annotation": "1.50", "task_name": "point cloud segmentation"})",
     json(R"({"task_name": "point cloud segmentation", "price_per_annotation": "1.50",
         "price_per_annotation_currency": null})")},
    {"an unknown task name reads absent", roundTrip<api::TaskPricing>(),
     R"({"price_per_annotation": "2", "task_name": "point_cloud_segmentation"})",
     json(R"({"task_name": null, "price_per_annotation": "2",
         "price_per_annotation_currency": null})")},
    {"review rate 1 reads as a number, base fee stays text", roundTrip<api::PricingConfig>(),
     R"({"base_fee": "10.00", "review_rate": 1})",
     json(R"({"base_fee": "10.00", "review_rate": 1.0, "redundancy_rate": null,
         "task_pricing": []})")},
    {"a base fee given as a number fails", roundTrip<api::PricingConfig>(), R"({"base_fee": 10})",
     std::nullopt, "PricingConfig.base_fee"},
    {"a price list element failing fails the list", roundTrip<api::PricingConfig>(),
     R"({"task_pricing": [{"task_name": "box"}]})", std::nullopt,
     "PricingConfig.task_pricing[0] > TaskPricing.price_per_annotation"},

    // Catalogue entries.
    {"tool task name by its wire text", roundTrip<api::Tool>(),
     R"({"name": "t", "name_plural": "ts", "task_name": "point cloud segmentation"})",
     with(kTool, R"({"task_name": "point cloud segmentation"})")},
    {"tool task name with underscores reads absent", roundTrip<api::Tool>(),
     R"({"name": "t", "name_plural": "ts", "task_name": "point_cloud_segmentation"})", json(kTool)},
    {"tool without its plural fails", roundTrip<api::Tool>(), R"({"name": "t"})", std::nullopt,
     "Tool.name_plural"},
    {"scope needs markdown and text", roundTrip<api::Scope>(), R"({"markdown": "m"})", std::nullopt,
     "Scope.text"},
    {"subject needs its plural", roundTrip<api::Subject>(), R"({"name": "car"})", std::nullopt,
     "Subject.name_plural"},
    {"an industry read without images holds an empty list", roundTrip<api::Industry>(),
     R"({"name": "i"})",
     json(R"({"id": null, "uid": null, "name": "i", "icon_name": null, "images": [],
         "article_uid": null, "article_id": null, "annotator_module_id": null,
         "reviewer_module_id": null})")},
    {"an industry choice without label fails", roundTrip<api::IndustryChoicesResponse>(),
     R"({"industry": [{"value": "robotics"}]})", std::nullopt,
     "IndustryChoicesResponse.industry[0] > IndustryChoice.label"},
    {"licence page", roundTrip<api::LicensesGet_Response>(),
     R"({"count": 1, "results": [{"name": "MIT", "id": 2.2}]})",
     json(R"({"next": null, "previous": null, "results": [{"id": 2, "uid": null,
         "name": "MIT", "description": null, "website": null}]})")},

    // Extra settings of a claimed task.
    {"extra settings read integer lists truncated", roundTrip<api::TaskDefinitionExtra>(),
     R"({"label_codes_to_annotate": [1, 2.9], "categories": [{"label": "car"}]})",
     json(R"({"parent_category_index": null, "label_codes_to_annotate": [1, 2],
         "label_codes_to_override": [], "categories": [{"label": "car", "color": null}],
         "is_stuff": null})")},
    {"an extra category without label fails", roundTrip<api::TaskDefinitionExtra>(),
     R"({"categories": [{"color": "#fff"}]})", std::nullopt,
     "TaskDefinitionExtra.categories[0] > ExtraCategory.label"},
    {"a text among label codes fails", roundTrip<api::TaskDefinitionExtra>(),
     R"({"label_codes_to_override": [1, "2"]})", std::nullopt,
     "TaskDefinitionExtra.label_codes_to_override[1]"},
};

TEST(RecordsTaskDefinition, ReadAndWriteByTheTable)
{
    records_cases::runReadCases(kRecordsTaskDefinitionCases);
}

TEST(RecordsTaskDefinition, ChildrenNestToAnyDepthAndWriteBackInTheSameShape)
{
    const Json input = json(R"({"type": "a", "object": "o1", "children": [
        {"type": "b", "object": "o2", "does_require_review": false, "children": [
            {"type": "c", "object": "o3", "children": [{"type": "d", "object": "o4"}]}]},
        {"type": "e", "object": "o5"}]})");
    const api::TaskDefinition root = api::TaskDefinition::fromJson(input);
    ASSERT_EQ(root.children.size(), 2u);
    ASSERT_EQ(root.children[0].children.size(), 1u);
    ASSERT_EQ(root.children[0].children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].children[0].object, QStringLiteral("o4"));
    EXPECT_FALSE(root.children[0].doesRequireReview);
    EXPECT_TRUE(root.children[0].children[0].doesRequireReview);

    const Json written = root.toJson();
    const Json deepest = written.at("children").at(0).at("children").at(0).at("children").at(0);
    EXPECT_EQ(deepest, with(kRecordsTaskDefinitionDefinition, R"({"type": "d", "object": "o4"})"));
    EXPECT_EQ(written.at("children").at(1).at("does_require_review"), true);
    const api::TaskDefinition again = api::TaskDefinition::fromJson(written);
    EXPECT_TRUE(again == root);
    EXPECT_EQ(again.hashCode(), root.hashCode());
    EXPECT_EQ(again.toJson(), written);
}

TEST(RecordsTaskDefinition, ListsBuiltInCodeWithoutAValue)
{
    // Task-definition modifiers and industry images may stay absent in code (written null);
    // read back they are empty lists and the records differ.
    const api::TaskDefinition built{.type = QStringLiteral("crop"),
                                    .object = QStringLiteral("car")};
    EXPECT_TRUE(built.toJson().at("modifiers").is_null());
    EXPECT_EQ(built.toJson().at("children"), Json::array());
    const api::TaskDefinition read = api::TaskDefinition::fromJson(built.toJson());
    EXPECT_EQ(read.toJson().at("modifiers"), Json::array());
    EXPECT_FALSE(read == built);

    const api::Industry industry{.name = QStringLiteral("i")};
    EXPECT_TRUE(industry.toJson().at("images").is_null());
    const api::Modifier modifier{.name = QStringLiteral("m"), .namePlural = QStringLiteral("ms")};
    EXPECT_EQ(modifier.toJson().at("images"), Json::array());
}

TEST(RecordsTaskDefinition, CopyWithChildrenReplacesOnlyTheChildren)
{
    const api::TaskDefinition source = api::TaskDefinition::fromJson(json(R"({
        "type": "crop", "object": "car", "extra": {"k": [1]}, "name": "n",
        "subject": {"name": "car", "name_plural": "cars"}, "modifiers": [],
        "tool_config": {"a": 1}, "does_require_review": false,
        "children": [{"type": "box", "object": "wheel"}]})"));

    // Deeply equal children give an equal copy.
    const api::TaskDefinition same = api::copyWith(source, source.children);
    EXPECT_TRUE(same == source);
    EXPECT_EQ(same.hashCode(), source.hashCode());
    // Nested records are shared, not copied.
    EXPECT_EQ(same.subject.get(), source.subject.get());

    const api::TaskDefinition child =
        api::TaskDefinition::fromJson(json(R"({"type": "polygon", "object": "road"})"));
    const api::TaskDefinition copy = api::copyWith(source, {child, child});
    EXPECT_FALSE(copy == source);
    Json expected = source.toJson();
    expected["children"] = Json::array({child.toJson(), child.toJson()});
    EXPECT_EQ(copy.toJson(), expected);
    ASSERT_EQ(source.children.size(), 1u) << "the source is not changed";
    EXPECT_EQ(source.children[0].type, QStringLiteral("box"));

    // Absent fields stay absent, including a list a record built in code left absent.
    const api::TaskDefinition bare{.type = QStringLiteral("a"), .object = QStringLiteral("b")};
    const api::TaskDefinition bareCopy = api::copyWith(bare, {});
    EXPECT_TRUE(bareCopy == bare);
    EXPECT_FALSE(bareCopy.modifiers.has_value());
    EXPECT_FALSE(bareCopy.extra.has_value());
}

TEST(RecordsTaskDefinition, CopyWithIncludeReplacesOnlyInclude)
{
    const api::Modifier source = api::Modifier::fromJson(json(R"({"name": "occluded",
        "name_plural": "occluded", "uid": "m1", "images": [{"url": "https://x/y.png"}],
        "article_id": 4})"));
    ASSERT_FALSE(source.include.has_value());

    const api::Modifier off = api::copyWith(source, false);
    ASSERT_TRUE(off.include.has_value());
    EXPECT_FALSE(*off.include);
    Json expected = source.toJson();
    expected["include"] = false;
    EXPECT_EQ(off.toJson(), expected);
    EXPECT_FALSE(source.include.has_value()) << "the source is not changed";

    const api::Modifier on = api::copyWith(off, true);
    EXPECT_EQ(on.toJson().at("include"), true);
    EXPECT_EQ(api::copyWith(on, true), on);
    EXPECT_FALSE(on == off);
}

} // namespace
