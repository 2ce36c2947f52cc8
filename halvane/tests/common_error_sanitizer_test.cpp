#include "halvane/common/errors/error_sanitizer.h"

#include "kestrum_api/extensions/api_http_exception.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using halvane::ErrorSanitizer;
using kestrum::api::ApiHttpException;

namespace {

const QString kDefault = QStringLiteral("An error occurred. Please try again.");
const QString kNotFound = QStringLiteral("The requested resource was not found.");
const QString kForbidden = QStringLiteral("You do not have permission to access this resource.");
const QString kPersonalEmail = QStringLiteral(
    "Personal email addresses can\u2019t be used to create a customer account. If you\u2019re "
    "signing up to do annotation work, please sign up as a coworker instead.");

std::exception_ptr api(std::optional<int> status, std::optional<QString> body,
                       std::optional<QString> clientCode = {})
{
    std::optional<kestrum::api::ApiErrorBody> errorBody;
    if (body)
        errorBody = *body;
    return std::make_exception_ptr(ApiHttpException(status, errorBody, std::nullopt, clientCode));
}

std::exception_ptr failure(const QString &text)
{
    return std::make_exception_ptr(std::runtime_error(text.toStdString()));
}

std::exception_ptr programError(const QString &text)
{
    return std::make_exception_ptr(std::logic_error(text.toStdString()));
}

struct Case
{
    const char *name;
    std::exception_ptr error;
    QString expected;
};

} // namespace

TEST(ErrorSanitizer, MapsEveryKindOfErrorToASafeText)
{
    const QString detail = QStringLiteral(R"({"detail": "Dataset is archived"})");
    const QString s3Detail =
        QStringLiteral(R"({"detail": "Missing s3://kestrum-prod-bucket/a.png"})");
    const QString longDetail =
        QStringLiteral(R"({"detail": ")") + QString(101, 'x') + QStringLiteral("\"}");
    const Case cases[] = {
        {"absent error", nullptr, kDefault},
        {"service code with a message wins over status and body",
         api(500, QStringLiteral(R"({"error_code":"FE7QW","detail":"x"})")), kPersonalEmail},
        {"client code FE7QW", api(400, std::nullopt, QStringLiteral("FE7QW")), kPersonalEmail},
        {"safe detail with a code", api(404, detail, QStringLiteral("E42")),
         "[E42] Dataset is archived"},
        {"safe detail without a code", api(404, detail), "Dataset is archived"},
        {"storage address in the detail", api(404, s3Detail), kNotFound},
        {"storage address with a code", api(404, s3Detail, QStringLiteral("E42")),
         "[E42] " + kNotFound},
        {"detail of 101 characters", api(404, longDetail), kNotFound},
        {"decoded JSON body",
         std::make_exception_ptr(ApiHttpException(
             409, kestrum::api::JsonValue(kestrum::api::Json::parse(R"({"message":"Taken"})")))),
         "Taken"},
        {"status without a message and a code",
         api(418, QStringLiteral("<html/>"), QStringLiteral("E1")), "[E1] " + kDefault},
        {"no response code", api(std::nullopt, QStringLiteral(R"({"detail":"x"})")), kDefault},
        {"all status texts: 429", api(429, std::nullopt),
         "Too many requests. Please wait a moment and try again."},
        {"status code in an exception text", failure("HttpException: statusCode: 503"),
         "The service is temporarily unavailable. Please try again later."},
        {"unknown status in an exception text", failure("status 999 returned"), kDefault},
        {"harmless text of 150", failure(QString(150, 'a')), QString(150, 'a')},
        {"harmless text of 151", failure(QString(151, 'a')), kDefault},
        {"404 before timeout in a sensitive text",
         failure("timeout 404 while reading s3://bucket-name/key"), kNotFound},
        {"password value without keywords", failure("password=hunter2"), kDefault},
        {"access denied from storage",
         failure(
             "AccessDenied: User: arn:aws:iam::123456789012:user/x is not authorized to perform"),
         kForbidden},
        {"database address with a network word", failure("connection refused postgres://db:5432"),
         "A network error occurred. Please check your connection."},
        {"program error text is not searched for a status", programError("statusCode: 503"),
         "statusCode: 503"},
        {"program error with a token", programError("token: abcdefghijklmnopqrstuvwxyz"), kDefault},
        {"empty text", failure(""), kDefault},
        {"thrown value without text", std::make_exception_ptr(42), kDefault},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorSanitizer::sanitize(c.error), c.expected);
    }
}

TEST(ErrorSanitizer, EntryPointsUseTheirFallbacks)
{
    EXPECT_EQ(ErrorSanitizer::forLoading(nullptr), "Failed to load data. Please try again.");
    EXPECT_EQ(ErrorSanitizer::forSaving(nullptr), "Failed to save changes. Please try again.");
    EXPECT_EQ(ErrorSanitizer::forPermission(nullptr),
              "You do not have permission to perform this action.");
    EXPECT_EQ(ErrorSanitizer::forUpload(failure(QString(200, 'b'))),
              "Failed to upload. Please try again.");
    EXPECT_EQ(ErrorSanitizer::forSaving(api(418, std::nullopt, QStringLiteral("E9"))),
              "[E9] Failed to save changes. Please try again.");
}

TEST(ErrorSanitizer, SensitivePatternsHideStorageKeysAndTokens)
{
    struct Text
    {
        const char *text;
        bool sensitive;
    };
    const Text texts[] = {
        {"arn:aws:s3:::my-bucket", true},
        {"arn:aws alone", false},
        {"arn:aws:iam::123456789012:role/x", true},
        {"see kestrum.s3.amazonaws.com", true},
        {"Account 123456789012", true},
        {"bucket: prod-data", true},
        {"NoSuchKey", true},
        {"mongodb://host", true},
        {"redis://cache", true},
        {"API_KEY: ABCDEFGHIJKLMNOP", true},
        {"API_KEY: ABCDEFGHIJKLMNO", false},
        {"Secret=0123456789abcdef", true},
        {"token: short", false},
        {"Bearer token=eyJhbGciOiJIUzI1NiJ9.abc", true},
        {"Dataset is archived", false},
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(ErrorSanitizer::isSensitive(QString::fromUtf8(t.text)), t.sensitive);
    }
}

TEST(ErrorSanitizer, RawResponsesAndPlainTexts)
{
    EXPECT_EQ(ErrorSanitizer::sanitizeResponse(403, QString()), kForbidden);
    EXPECT_EQ(ErrorSanitizer::sanitizeResponse(400, QStringLiteral(R"({"error": "Name taken"})")),
              "Name taken");
    EXPECT_EQ(ErrorSanitizer::sanitizeResponse(std::nullopt, QString(), QStringLiteral("F")), "F");
    EXPECT_EQ(ErrorSanitizer::sanitizeText(QStringLiteral("Disk full")), "Disk full");
    EXPECT_EQ(ErrorSanitizer::sanitizeText(QStringLiteral("Network down, bucket: abc")),
              "A network error occurred. Please check your connection.");
}
