#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace halvane {

// Turns any failure that reaches a page into a short text that is safe to show: hides
// storage addresses, account numbers, database addresses, keys, passwords and tokens, maps
// HTTP status codes and known service error codes to fixed messages, passes on a short safe
// message of the service, and otherwise falls back to a text chosen for the situation.
// Stateless apart from its compiled patterns; never throws.
class ErrorSanitizer
{
public:
    static const QString kDefaultFallback;

    // An absent error (null) gives the fallback.
    [[nodiscard]] static QString
    sanitize(const std::exception_ptr &error,
             const std::optional<QString> &fallbackMessage = std::nullopt);
    [[nodiscard]] static QString
    sanitize(const std::exception &error,
             const std::optional<QString> &fallbackMessage = std::nullopt);
    // A plain text (or the text form of any other value).
    [[nodiscard]] static QString
    sanitizeText(const QString &text, const std::optional<QString> &fallbackMessage = std::nullopt);
    // A raw HTTP answer of the API client: its status and body text (empty when none).
    [[nodiscard]] static QString
    sanitizeResponse(std::optional<int> statusCode, const QString &body,
                     const std::optional<QString> &fallbackMessage = std::nullopt);

    [[nodiscard]] static QString forLoading(const std::exception_ptr &error);
    [[nodiscard]] static QString forSaving(const std::exception_ptr &error);
    [[nodiscard]] static QString forPermission(const std::exception_ptr &error);
    [[nodiscard]] static QString forUpload(const std::exception_ptr &error);

    // Whether any sensitive pattern occurs anywhere in the text.
    [[nodiscard]] static bool isSensitive(const QString &text);
};

} // namespace halvane
