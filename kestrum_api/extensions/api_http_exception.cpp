#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_core/json/outside_json.h"

#include <QHash>

#include <nlohmann/json.hpp>

namespace kestrum::api {

namespace {

std::optional<QString> errorCodeOf(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto found = value.find("error_code");
    if (found == value.end() || !found->is_string())
        return std::nullopt;
    const auto &code = found->get_ref<const std::string &>();
    if (code.empty())
        return std::nullopt;
    return QString::fromStdString(code);
}

QString orNull(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

} // namespace

ApiHttpException::ApiHttpException(std::optional<int> responseCode,
                                   std::optional<ApiErrorBody> errorBody,
                                   std::optional<QString> extraMessage,
                                   std::optional<QString> clientErrorCode)
    : m_responseCode(responseCode), m_errorBody(std::move(errorBody)),
      m_extraMessage(std::move(extraMessage)), m_clientErrorCode(std::move(clientErrorCode)),
      m_what(toString().toStdString())
{}

std::optional<QString> ApiHttpException::errorCode() const
{
    if (m_errorBody) {
        if (const auto *text = std::get_if<QString>(&*m_errorBody)) {
            const std::optional<Json> parsed = core::tryParseOutsideJson(text->toStdString());
            if (parsed) {
                if (auto code = errorCodeOf(*parsed))
                    return code;
            }
        } else if (auto code = errorCodeOf(std::get<JsonValue>(*m_errorBody).json())) {
            return code;
        }
    }
    return m_clientErrorCode;
}

QString ApiHttpException::errorBodyText(const ApiErrorBody &body)
{
    if (const auto *text = std::get_if<QString>(&body))
        return *text;
    return QString::fromStdString(std::get<JsonValue>(body).json().dump(
        -1, ' ', false, nlohmann::detail::error_handler_t::replace));
}

QString ApiHttpException::toString() const
{
    return QStringLiteral(
               "ApiHttpException:\n\tResponse code: %1\n\tError body: %2\n\tExtra message: %3"
               "\n\tClient error code: %4")
        .arg(m_responseCode ? QString::number(*m_responseCode) : QStringLiteral("null"),
             m_errorBody ? errorBodyText(*m_errorBody) : QStringLiteral("null"),
             orNull(m_extraMessage), orNull(m_clientErrorCode));
}

bool ApiHttpException::operator==(const ApiHttpException &other) const
{
    return m_responseCode == other.m_responseCode && m_errorBody == other.m_errorBody &&
           m_extraMessage == other.m_extraMessage && m_clientErrorCode == other.m_clientErrorCode;
}

std::uint64_t ApiHttpException::hashCode() const
{
    std::uint64_t hash = m_responseCode ? static_cast<std::uint64_t>(*m_responseCode) + 1 : 0;
    const auto mix = [&hash](std::uint64_t value) { hash = hash * 1099511628211ull ^ value; };
    if (!m_errorBody)
        mix(0);
    else if (const auto *text = std::get_if<QString>(&*m_errorBody))
        mix(qHash(*text));
    else
        mix(std::get<JsonValue>(*m_errorBody).hashCode());
    mix(m_extraMessage ? qHash(*m_extraMessage) + 1 : 0);
    mix(m_clientErrorCode ? qHash(*m_clientErrorCode) + 1 : 0);
    return hash;
}

} // namespace kestrum::api
