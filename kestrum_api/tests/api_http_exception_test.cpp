#include "kestrum_api/extensions/api_http_exception.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using kestrum::api::ApiHttpException;
using kestrum::api::Json;
using kestrum::api::JsonValue;

TEST(ApiHttpException, ErrorCodeComesFromTheBodyElseTheClientCode)
{
    struct Case
    {
        const char *name;
        ApiHttpException error;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"JSON text", ApiHttpException(400, QStringLiteral(R"({"error_code":"phone_required"})")),
         "phone_required"},
        {"decoded object", ApiHttpException(400, JsonValue(Json{{"error_code", "phone_required"}})),
         "phone_required"},
        {"empty code falls back",
         ApiHttpException(400, QStringLiteral(R"({"error_code":""})"), {}, "client"), "client"},
        {"number code falls back",
         ApiHttpException(400, QStringLiteral(R"({"error_code":7})"), {}, "client"), "client"},
        {"HTML page",
         ApiHttpException(502, QStringLiteral("<html><body>Bad gateway</body></html>"), {},
                          "client"),
         "client"},
        {"HTML page without client code", ApiHttpException(502, QStringLiteral("<html></html>")),
         std::nullopt},
        {"JSON array", ApiHttpException(400, QStringLiteral(R"([{"error_code":"x"}])")),
         std::nullopt},
        {"no body", ApiHttpException(std::nullopt), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.errorCode(), c.expected);
    }
}

TEST(ApiHttpException, EqualityAndTextForm)
{
    const ApiHttpException a(404, QStringLiteral("missing"), std::nullopt, "c1");
    const ApiHttpException b(404, QStringLiteral("missing"), std::nullopt, "c1");
    const ApiHttpException c(404, QStringLiteral("missing"), std::nullopt, "c2");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.toString(),
              QStringLiteral("ApiHttpException:\n\tResponse code: 404\n\tError body: missing"
                             "\n\tExtra message: null\n\tClient error code: c1"));
    EXPECT_STREQ(a.what(), a.toString().toStdString().c_str());
    EXPECT_EQ(ApiHttpException(std::nullopt).toString(),
              QStringLiteral("ApiHttpException:\n\tResponse code: null\n\tError body: null"
                             "\n\tExtra message: null\n\tClient error code: null"));
}
