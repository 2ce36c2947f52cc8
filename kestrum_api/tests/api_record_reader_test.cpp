#include "kestrum_api/models/group.h"
#include "kestrum_api/runtime/api_record_codec.h"
#include "kestrum_api/runtime/api_record_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string_view>

namespace {

namespace api = kestrum::api;
using api::Json;

// A record whose generated reader the client replaces by its own, as it does for the
// project configuration.
struct ReplacedRecord
{
    static constexpr std::string_view kTypeName = "ReplacedRecord";
    QString source;

    static ReplacedRecord fromJson(const Json &) { return {QStringLiteral("generated")}; }
    [[nodiscard]] Json toJson() const { return Json::object(); }
};

static_assert(api::ApiRecord<api::Group>);
static_assert(api::ApiRecord<ReplacedRecord>);

} // namespace

template <> struct kestrum::api::ApiRecordReader<ReplacedRecord>
{
    static ReplacedRecord read(const Json &) { return {QStringLiteral("client")}; }
};

namespace {

TEST(ApiRecordReader, GeneratedReaderUnlessTheClientReplacesIt)
{
    const Json body = Json::parse(R"({"name": "g", "id": 2})");
    EXPECT_EQ(api::readApiRecord<api::Group>(body), api::Group::fromJson(body));
    EXPECT_EQ(api::readApiRecord<ReplacedRecord>(body).source, QStringLiteral("client"));
}

TEST(ApiRecordCodec, NumbersConvertBetweenIntegerAndFloatingPoint)
{
    using api::codec::Where;
    const Where where{"R", "k"};
    struct Case
    {
        const char *json;
        double number;
        std::int64_t integer;
    };
    const Case cases[] = {
        {"7", 7.0, 7},     {"7.9", 7.9, 7},       {"-7.9", -7.9, -7},
        {"-0.5", -0.5, 0}, {"1e3", 1000.0, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const Json value = Json::parse(c.json);
        EXPECT_EQ(api::codec::readNumber(value, where), c.number);
        EXPECT_EQ(api::codec::readInteger(value, where), c.integer);
    }
    // A number field given 7 holds 7.0 and writes it as a floating-point number.
    EXPECT_TRUE(api::codec::writeNumber(api::codec::readNumber(Json(7), where)).is_number_float());
    EXPECT_THROW((void)api::codec::readNumber(Json("5"), where), api::ApiReadError);
    EXPECT_THROW((void)api::codec::readInteger(Json(-1e19), where), api::ApiReadError);
}

} // namespace
