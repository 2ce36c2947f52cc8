#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_common/utils/customer_specific_checks.h"
#include "kestrum_common/utils/double_precision.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;
using Json = nlohmann::ordered_json;

TEST(DoubleParser, ReadsNumbersAndNumericTexts)
{
    EXPECT_DOUBLE_EQ(double_parser::toDoubleTypeSafe(Json("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(double_parser::toDoubleTypeSafe(Json(3)), 3.0);
    EXPECT_DOUBLE_EQ(double_parser::toDoubleTypeSafe(Json(-2.25)), -2.25);
    EXPECT_DOUBLE_EQ(double_parser::toDoubleTypeSafe(Json("1e3")), 1000.0);
    EXPECT_EQ(double_parser::toIntTypeSafe(Json(2.9)), 2);
    EXPECT_EQ(double_parser::toIntTypeSafe(Json(-2.9)), -2);
    EXPECT_EQ(double_parser::toIntTypeSafe(Json("12")), 12);
}

TEST(DoubleParser, RefusesOtherValuesWithTheirText)
{
    try {
        (void)double_parser::toDoubleTypeSafe(Json(true));
        FAIL() << "no error";
    } catch (const TypeError &error) {
        EXPECT_STREQ(error.what(), "Can't convert to double: true");
    }
    try {
        (void)double_parser::toIntTypeSafe(Json::array());
        FAIL() << "no error";
    } catch (const TypeError &error) {
        EXPECT_STREQ(error.what(), "Can't convert to int: []");
    }
    EXPECT_THROW((void)double_parser::toDoubleTypeSafe(Json("abc")), FormatException);
    EXPECT_THROW((void)double_parser::toDoubleTypeSafe(Json("1.5x")), FormatException);
    EXPECT_THROW((void)double_parser::toDoubleTypeSafe(Json(nullptr)), TypeError);
    EXPECT_THROW((void)double_parser::toIntTypeSafe(Json("1.5")), FormatException);
    EXPECT_THROW((void)double_parser::toIntTypeSafe(Json(1e300)), RangeError);
}

TEST(DoubleParser, NullableVariantTurnsEveryFailureIntoNothing)
{
    const Json text("abc");
    const Json number(4);
    EXPECT_EQ(double_parser::toDoubleTypeSafeNullable(&text), std::nullopt);
    EXPECT_EQ(double_parser::toDoubleTypeSafeNullable(nullptr), std::nullopt);
    EXPECT_EQ(double_parser::toDoubleTypeSafeNullable(&number), 4.0);
}

TEST(DoublePrecision, RoundsHalvesAwayFromZero)
{
    EXPECT_DOUBLE_EQ(double_precision::toPrecisionWithFactor(100, 0.125), 0.13);
    EXPECT_DOUBLE_EQ(double_precision::toPrecisionWithFactor(100, -0.125), -0.13);
    // 1.005 x 100 is 100.49999999999999 in binary floating point.
    EXPECT_DOUBLE_EQ(double_precision::toPrecisionWithFactor(100, 1.005), 1.0);
}

TEST(UuidParser, AcceptsTheUsualFormsAndRefusesOthers)
{
    const QUuid expected(QStringLiteral("123e4567-e89b-12d3-a456-426614174000"));
    const char *forms[] = {
        "123e4567-e89b-12d3-a456-426614174000", "{123e4567-e89b-12d3-a456-426614174000}",
        "urn:uuid:123e4567-e89b-12d3-a456-426614174000", "123E4567E89B12D3A456426614174000"};
    for (const char *form : forms) {
        SCOPED_TRACE(form);
        EXPECT_EQ(uuid_parser::parseNullable(std::string(form)), expected);
    }
    EXPECT_EQ(uuid_parser::parseNullable(std::nullopt), std::nullopt);
    EXPECT_THROW((void)uuid_parser::parseNullable(std::string("123e4567-e89b-12d3-a456")),
                 FormatException);
    EXPECT_THROW(
        (void)uuid_parser::parseNullable(std::string("123e4567xe89b-12d3-a456-426614174000")),
        FormatException);
    EXPECT_EQ(uuid_parser::toText(expected), "123e4567-e89b-12d3-a456-426614174000");
}

TEST(CustomerSpecificChecks, RecognisesOmbrelBatchNames)
{
    EXPECT_TRUE(
        CustomerSpecificChecks::isOmbrelImage(QStringLiteral("https://x/batch_12_lane_bev/1.jpg")));
    EXPECT_TRUE(CustomerSpecificChecks::isOmbrelImage(QStringLiteral("batch-3-sf-bev")));
    EXPECT_FALSE(CustomerSpecificChecks::isOmbrelImage(QStringLiteral("batch_12_city_bev")));
    EXPECT_FALSE(CustomerSpecificChecks::isOmbrelImage(std::nullopt));
}
