// The update operations of CurrentUserRepository: user fields, handle, handle availability
// and the coworker profile.

#include "halvane/users/current_user_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_api/models/coworker_profile_update.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <stdexcept>

namespace halvane::users {

using kestrum::api::ApiHttpException;
using kestrum::api::ApiRawResponse;
using kestrum::api::CoworkerProfile;
using kestrum::api::Json;
using kestrum::api::JsonValue;
using kestrum::api::User;

namespace {

Json optionalText(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json optionalDate(const std::optional<kestrum::api::ApiDateTime> &value)
{
    return value ? Json(value->toIso8601()) : Json(nullptr);
}

// The body of a user update: exactly the editable fields, in the service's order, each
// present (null when absent). Type, staff flag, profiles and handle fields are never sent.
Json userUpdateBody(const User &user)
{
    Json body = Json::object();
    body["user_id"] = optionalText(user.uid);
    body["username"] = optionalText(user.username);
    body["email"] = optionalText(user.email);
    body["first_name"] = optionalText(user.firstName);
    body["last_name"] = optionalText(user.lastName);
    body["picture"] = optionalText(user.picture);
    body["in_waitlist"] = user.inWaitlist ? Json(*user.inWaitlist) : Json(nullptr);
    body["date_joined"] = optionalDate(user.dateJoined);
    body["last_login"] = optionalDate(user.lastLogin);
    Json groups = Json::array();
    for (const QString &group : user.groups)
        groups.push_back(group.toStdString());
    body["groups"] = std::move(groups);
    body["bio"] = optionalText(user.bio);
    return body;
}

[[noreturn]] void throwRejected(const ApiRawResponse &response)
{
    throw ApiHttpException(response.statusCode, QString::fromUtf8(response.body));
}

Json parseObject(const QByteArray &body)
{
    std::optional<Json> json = kestrum::core::tryParseOutsideJson(kestrum::core::jsonTextOf(body));
    if (!json || !json->is_object())
        throw std::runtime_error("The service's answer is not a JSON object");
    return std::move(*json);
}

} // namespace

QCoro::Task<User> CurrentUserRepository::updateUser(User user)
{
    QPointer<CurrentUserRepository> self(this);
    auto request = m_swagger.newRequest("PATCH", QStringLiteral("/users/me/"));
    request.body = kestrum::api::ApiRequest::Body(JsonValue(userUpdateBody(user)));
    auto sending = m_swagger.execute(std::move(request));
    const ApiRawResponse response = co_await sending;
    if (!response.isSuccessful())
        throwRejected(response);
    User updated = User::fromJson(parseObject(response.body));
    if (self)
        publish(updated);
    co_return updated;
}

QCoro::Task<void> CurrentUserRepository::updateHandle(QString handle)
{
    QPointer<CurrentUserRepository> self(this);
    Json body = Json::object();
    body["handle"] = handle.toStdString();
    auto request = m_swagger.newRequest("PATCH", QStringLiteral("/users/me/"));
    request.body = kestrum::api::ApiRequest::Body(JsonValue(std::move(body)));
    auto sending = m_swagger.execute(std::move(request));
    const ApiRawResponse response = co_await sending;
    if (!response.isSuccessful())
        throwRejected(response);
    const Json answer = parseObject(response.body);
    // Read everything before changing anything, so a malformed answer changes nothing.
    User updated = User::fromJson(answer);
    if (!self)
        co_return;
    m_handle = updated.handle;
    m_handleEditCount = updated.handleEditCount;
    publish(updated);
}

QCoro::Task<HandleAvailabilityResult> CurrentUserRepository::checkHandleAvailability(QString handle)
{
    auto request = m_swagger.newRequest("GET", QStringLiteral("/users/me/handle/availability/"));
    request.parameters.push_back({QStringLiteral("handle"), handle});
    auto sending = m_swagger.execute(std::move(request));
    const ApiRawResponse response = co_await sending;
    if (response.statusCode != 200)
        throwRejected(response);
    const Json answer = parseObject(response.body);
    HandleAvailabilityResult result;
    const auto available = answer.find("available");
    if (available != answer.end() && available->is_boolean())
        result.available = available->get<bool>();
    const auto reason = answer.find("reason");
    if (reason != answer.end() && reason->is_string())
        result.reason = QString::fromStdString(reason->get<std::string>());
    co_return result;
}

QCoro::Task<User> CurrentUserRepository::createCoworkerProfile(QString userUid)
{
    QPointer<CurrentUserRepository> self(this);
    auto sending = kestrum::api::callOperation(
        m_swagger, kestrum::api::operations::usersUserUidCoworkerProfilePost, {userUid});
    const auto response = co_await sending;
    if (!response.isSuccessful())
        throw ApiHttpException(response.statusCode, response.error.value_or(QString()));
    if (!self || !m_user)
        throw std::runtime_error("No signed-in user to attach the coworker profile to");
    if (!response.body)
        throw std::runtime_error("The service answered without a coworker profile");
    User updated = *m_user;
    updated.coworkerProfile = std::make_shared<const CoworkerProfile>(*response.body);
    publish(updated);
    co_return updated;
}

QCoro::Task<User> CurrentUserRepository::updateCoworkerProfile(CoworkerProfile profile,
                                                               QString userUid)
{
    QPointer<CurrentUserRepository> self(this);
    kestrum::api::CoworkerProfileUpdate body;
    body.trainingResults = profile.trainingResults;
    auto sending = kestrum::api::callOperation(
        m_swagger, kestrum::api::operations::usersUserUidCoworkerProfilePatch, {userUid}, {}, body);
    const auto response = co_await sending;
    if (!response.isSuccessful())
        throw ApiHttpException(response.statusCode, response.error.value_or(QString()));
    if (!self || !m_user || !m_user->coworkerProfile)
        throw std::runtime_error("No signed-in user with a coworker profile to update");
    CoworkerProfile merged = *m_user->coworkerProfile;
    merged.trainingResults = response.body ? response.body->trainingResults : std::nullopt;
    User updated = *m_user;
    updated.coworkerProfile = std::make_shared<const CoworkerProfile>(std::move(merged));
    publish(updated);
    co_return updated;
}

} // namespace halvane::users
