#include "halvane/users/current_user_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QPointer>

namespace halvane::users {

using kestrum::api::User;

CurrentUserRepository::CurrentUserRepository(kestrum::api::Swagger &swagger, QObject *parent)
    : QObject(parent), m_swagger(swagger)
{
    // The cached user follows the published values, in publication order.
    connect(
        this, &CurrentUserRepository::currentUserChanged, this,
        [this](const OptionalUser &user) { m_user = user; }, Qt::QueuedConnection);
}

void CurrentUserRepository::publish(const OptionalUser &user)
{
    m_published = true;
    m_latest = user;
    Q_EMIT currentUserChanged(user);
}

QCoro::Task<CurrentUserRepository::OptionalUser> CurrentUserRepository::getUser()
{
    QPointer<CurrentUserRepository> self(this);
    OptionalUser result;
    try {
        auto sending = m_swagger.execute(m_swagger.newRequest("GET", QStringLiteral("/users/me/")));
        const kestrum::api::ApiRawResponse response = co_await sending;
        if (!self)
            co_return std::nullopt;
        parseHandleFieldsFromRawResponse(response.body);
        if (response.isSuccessful()) {
            const auto json =
                kestrum::core::parseOutsideJson(kestrum::core::jsonTextOf(response.body));
            result = User::fromJson(json);
        }
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        result.reset();
    }
    if (self)
        publish(result);
    co_return result;
}

void CurrentUserRepository::parseHandleFieldsFromRawResponse(const QByteArray &body)
{
    const auto parsed = kestrum::core::tryParseOutsideJson(kestrum::core::jsonTextOf(body));
    if (!parsed || !parsed->is_object())
        return;
    const nlohmann::ordered_json &json = *parsed;
    const auto handle = json.find("handle");
    if (handle == json.end() || handle->is_null())
        m_handle.reset();
    else if (handle->is_string())
        m_handle = QString::fromStdString(handle->get<std::string>());
    else
        return;
    const auto count = json.find("handle_edit_count");
    if (count == json.end() || count->is_null())
        m_handleEditCount.reset();
    else if (count->is_number_integer())
        m_handleEditCount = count->get<std::int64_t>();
}

void CurrentUserRepository::onUserWasExternallyUpdated(const User &user)
{
    m_user = user;
    publish(user);
}

void CurrentUserRepository::invalidateCachedUserDueToLogout()
{
    m_user.reset();
    publish(std::nullopt);
}

} // namespace halvane::users
