#include "halvane/users/user_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/path_segment.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::users {

UserRepository::UserRepository(kestrum::api::Swagger &swagger) : m_swagger(swagger) {}

QCoro::Task<kestrum::api::User> UserRepository::getUser(QString name)
{
    // A name of dots only would name another address once the path is normalised.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        throw std::invalid_argument("Not a user name: " + name.toStdString());
    auto request = m_swagger.newRequest(
        "GET", QStringLiteral("/users/@%1/").arg(kestrum::api::pathSegment(name)));
    auto sending = m_swagger.execute(std::move(request));
    const kestrum::api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throw kestrum::api::ApiHttpException(
            raw.statusCode, kestrum::api::ApiErrorBody(QString::fromUtf8(raw.body)));
    co_return kestrum::api::User::fromJson(
        kestrum::core::parseOutsideJson(kestrum::core::jsonTextOf(raw.body)));
}

} // namespace halvane::users
