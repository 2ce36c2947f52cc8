#include "halvane/common/errors/error_sanitizer.h"

#include "kestrum_api/extensions/api_http_exception.h"

#include <QRegularExpression>

#include <array>
#include <stdexcept>
#include <vector>

namespace halvane {

const QString ErrorSanitizer::kDefaultFallback =
    QStringLiteral("An error occurred. Please try again.");

namespace {

const QString kPermissionDenied =
    QStringLiteral("You do not have permission to access this resource.");
const QString kNotFound = QStringLiteral("The requested resource was not found.");
const QString kTimedOut = QStringLiteral("The request timed out. Please try again.");
const QString kNetwork = QStringLiteral("A network error occurred. Please check your connection.");

constexpr int kMaxPlainTextLength = 150;

// Compiled once, on first use, and shared by every later call.
const std::vector<QRegularExpression> &sensitivePatterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        const QRegularExpression::PatternOptions caseSensitive =
            QRegularExpression::NoPatternOption;
        const QRegularExpression::PatternOptions ignoreCase =
            QRegularExpression::CaseInsensitiveOption;
        const std::array<std::pair<const char *, QRegularExpression::PatternOptions>, 16> sources{{
            {R"(arn:aws:[a-z0-9-]+:[a-z0-9-]*:\d*:[a-zA-Z0-9/_-]+)", caseSensitive},
            {R"(s3://[a-zA-Z0-9._-]+)", caseSensitive},
            {R"(amazonaws\.com)", caseSensitive},
            {R"(Account.*\d{12})", caseSensitive},
            {R"(User:\s*arn:)", caseSensitive},
            {R"(resource:\s*"arn:)", caseSensitive},
            {R"(bucket["\s:]+[a-zA-Z0-9._-]{3,63})", caseSensitive},
            {R"(AccessDenied.*calling the \w+ operation)", caseSensitive},
            {R"(is not authorized to perform)", caseSensitive},
            {R"(NoSuchBucket|NoSuchKey|InvalidAccessKeyId)", caseSensitive},
            {R"(postgres://|mysql://|mongodb://)", caseSensitive},
            {R"(redis://)", caseSensitive},
            {R"(api[_-]?key["\s:=]+[a-zA-Z0-9]{16,})", ignoreCase},
            {R"(secret["\s:=]+[a-zA-Z0-9]{16,})", ignoreCase},
            {R"(password["\s:=]+\S+)", ignoreCase},
            {R"(token["\s:=]+[a-zA-Z0-9._-]{20,})", ignoreCase},
        }};
        std::vector<QRegularExpression> compiled;
        compiled.reserve(sources.size());
        for (const auto &[source, options] : sources)
            compiled.emplace_back(QString::fromLatin1(source), options);
        return compiled;
    }();
    return patterns;
}

const QRegularExpression &messageExtractor()
{
    static const QRegularExpression extractor(
        QStringLiteral(R"re("(?:detail|message|error)":\s*"([^"]{1,100})")re"));
    return extractor;
}

const QRegularExpression &statusFinder()
{
    static const QRegularExpression finder(QStringLiteral(R"(status(?:Code)?[:\s]+(\d{3}))"));
    return finder;
}

std::optional<QString> statusMessage(int statusCode)
{
    switch (statusCode) {
    case 400:
        return QStringLiteral("Invalid request. Please check your input and try again.");
    case 401:
        return QStringLiteral("You are not logged in. Please sign in and try again.");
    case 403:
        return kPermissionDenied;
    case 404:
        return kNotFound;
    case 408:
        return kTimedOut;
    case 409:
        return QStringLiteral("A conflict occurred. The resource may have been modified.");
    case 413:
        return QStringLiteral("The file is too large. Please try a smaller file.");
    case 422:
        return QStringLiteral("The request could not be processed. Please check your input.");
    case 429:
        return QStringLiteral("Too many requests. Please wait a moment and try again.");
    case 500:
        return QStringLiteral("A server error occurred. Please try again later.");
    case 502:
        return QStringLiteral("The server is temporarily unavailable. Please try again later.");
    case 503:
        return QStringLiteral("The service is temporarily unavailable. Please try again later.");
    case 504:
        return kTimedOut;
    default:
        return std::nullopt;
    }
}

std::optional<QString> serviceErrorCodeMessage(const QString &code)
{
    if (code == QStringLiteral("FE7QW"))
        return QStringLiteral(
            "Personal email addresses can\u2019t be used to create a customer account. If "
            "you\u2019re signing up to do annotation work, please sign up as a coworker instead.");
    return std::nullopt;
}

QString httpRule(std::optional<int> statusCode, const std::optional<QString> &body,
                 const QString &fallback)
{
    if (!statusCode)
        return fallback;
    if (body && !ErrorSanitizer::isSensitive(*body)) {
        const QRegularExpressionMatch match = messageExtractor().match(*body);
        if (match.hasMatch()) {
            const QString message = match.captured(1);
            if (!message.isEmpty() && !ErrorSanitizer::isSensitive(message))
                return message;
        }
    }
    return statusMessage(*statusCode).value_or(fallback);
}

QString textRule(const QString &text, const QString &fallback)
{
    if (!ErrorSanitizer::isSensitive(text)) {
        // A blank text would show an empty error; the situation's fallback says more.
        if (text.trimmed().isEmpty())
            return fallback;
        return text.size() <= kMaxPlainTextLength ? text : fallback;
    }
    struct Keyword
    {
        const char *keyword;
        const QString &message;
    };
    const Keyword keywords[] = {
        {"AccessDenied", kPermissionDenied},
        {"not authorized", kPermissionDenied},
        {"403", kPermissionDenied},
        {"NotFound", kNotFound},
        {"NoSuch", kNotFound},
        {"404", kNotFound},
        {"timeout", kTimedOut},
        {"Timeout", kTimedOut},
        {"network", kNetwork},
        {"Network", kNetwork},
        {"connection", kNetwork},
    };
    for (const Keyword &rule : keywords) {
        if (text.contains(QLatin1String(rule.keyword)))
            return rule.message;
    }
    return fallback;
}

QString apiExceptionRule(const kestrum::api::ApiHttpException &error, const QString &fallback)
{
    const std::optional<QString> code = error.errorCode();
    if (code) {
        if (auto message = serviceErrorCodeMessage(*code))
            return *message;
    }
    std::optional<QString> body;
    if (error.errorBody())
        body = kestrum::api::ApiHttpException::errorBodyText(*error.errorBody());
    const QString text = httpRule(error.responseCode(), body, fallback);
    if (code)
        return QStringLiteral("[%1] %2").arg(*code, text);
    return text;
}

// Failures that may happen in a correct program (I/O, network, parsing): their text may
// carry a status code.
QString recoverableExceptionRule(const QString &text, const QString &fallback)
{
    const QRegularExpressionMatch match = statusFinder().match(text);
    if (match.hasMatch()) {
        bool ok = false;
        const int status = match.captured(1).toInt(&ok);
        if (ok)
            return httpRule(status, text, fallback);
    }
    return textRule(text, fallback);
}

} // namespace

bool ErrorSanitizer::isSensitive(const QString &text)
{
    for (const QRegularExpression &pattern : sensitivePatterns()) {
        if (pattern.match(text).hasMatch())
            return true;
    }
    return false;
}

QString ErrorSanitizer::sanitize(const std::exception_ptr &error,
                                 const std::optional<QString> &fallbackMessage)
{
    const QString fallback = fallbackMessage.value_or(kDefaultFallback);
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return sanitize(exception, fallback);
    } catch (...) {
        // A thrown value without a text form says nothing that could be shown.
        return fallback;
    }
}

QString ErrorSanitizer::sanitize(const std::exception &error,
                                 const std::optional<QString> &fallbackMessage)
{
    const QString fallback = fallbackMessage.value_or(kDefaultFallback);
    try {
        if (const auto *api = dynamic_cast<const kestrum::api::ApiHttpException *>(&error))
            return apiExceptionRule(*api, fallback);
        const QString text = QString::fromUtf8(error.what());
        // Program errors (broken invariants) go through the text rule only.
        if (dynamic_cast<const std::logic_error *>(&error))
            return textRule(text, fallback);
        return recoverableExceptionRule(text, fallback);
    } catch (...) {
        return fallback;
    }
}

QString ErrorSanitizer::sanitizeText(const QString &text,
                                     const std::optional<QString> &fallbackMessage)
{
    return textRule(text, fallbackMessage.value_or(kDefaultFallback));
}

QString ErrorSanitizer::sanitizeResponse(std::optional<int> statusCode, const QString &body,
                                         const std::optional<QString> &fallbackMessage)
{
    return httpRule(statusCode, body, fallbackMessage.value_or(kDefaultFallback));
}

QString ErrorSanitizer::forLoading(const std::exception_ptr &error)
{
    return sanitize(error, QStringLiteral("Failed to load data. Please try again."));
}

QString ErrorSanitizer::forSaving(const std::exception_ptr &error)
{
    return sanitize(error, QStringLiteral("Failed to save changes. Please try again."));
}

QString ErrorSanitizer::forPermission(const std::exception_ptr &error)
{
    return sanitize(error, QStringLiteral("You do not have permission to perform this action."));
}

QString ErrorSanitizer::forUpload(const std::exception_ptr &error)
{
    return sanitize(error, QStringLiteral("Failed to upload. Please try again."));
}

} // namespace halvane
