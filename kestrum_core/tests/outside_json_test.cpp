#include "kestrum_core/json/outside_json.h"

#include "testing/test_helpers.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using kestrum::core::OutsideJsonError;
using kestrum::core::OutsideJsonLimits;
using kestrum::core::parseOutsideJson;
using kestrum::core::tryParseOutsideJson;

std::string nestedArrays(int levels)
{
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

} // namespace

TEST(OutsideJson, ReadsObjectsInKeyOrderWithNumberKinds)
{
    const auto value = parseOutsideJson(R"({"z":7,"a":7.0,"m":[true,null,"x"]})");
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value.begin().key(), "z");
    EXPECT_TRUE(value["z"].is_number_integer());
    EXPECT_TRUE(value["a"].is_number_float());
    EXPECT_EQ(value["m"].size(), 3u);
}

TEST(OutsideJson, RefusesBadTextsWithAnErrorThatQuotesNoneOfIt)
{
    const std::string deepObject = testing_support::deeplyNestedJsonObject(100'000).toStdString();
    struct Case
    {
        const char *name;
        std::string text;
        OutsideJsonLimits limits;
        const char *message;
    };
    const Case cases[] = {
        {"100,000 objects then a key", deepObject, {}, "nested more than 512 levels"},
        {"100,000 lists", nestedArrays(100'000), {}, "nested more than 512 levels"},
        {"one level over a small limit", nestedArrays(4), {3, 0}, "nested more than 3 levels"},
        {"not JSON", "{\"secret\": tru", {}, "Invalid JSON at byte"},
        {"text after the value", "{} secret", {}, "Invalid JSON at byte"},
        {"empty", "", {}, "Invalid JSON"},
        {"over the size cap",
         "[1,2,3]",
         {kestrum::core::kMaxOutsideJsonDepth, 6},
         "7 bytes is larger than the limit of 6 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)parseOutsideJson(c.text, c.limits);
            ADD_FAILURE() << "parsed";
        } catch (const OutsideJsonError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
        EXPECT_FALSE(tryParseOutsideJson(c.text, c.limits).has_value());
    }
}

TEST(OutsideJson, AcceptsNestingUpToTheLimit)
{
    const auto value = parseOutsideJson(nestedArrays(kestrum::core::kMaxOutsideJsonDepth));
    EXPECT_TRUE(value.is_array());
    EXPECT_TRUE(parseOutsideJson(nestedArrays(3), {3, 0}).is_array());
    EXPECT_EQ(parseOutsideJson("[1,2,3]", {kestrum::core::kMaxOutsideJsonDepth, 7}).size(), 3u);
}
