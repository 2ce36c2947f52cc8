#include "halvane/authentication/authentication_repository.h"

#include "halvane/authentication/login_exception.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/runtime/api_enum.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <stdexcept>

namespace halvane::authentication {

using kestrum::api::User;
using kestrum::api::UserType;

namespace {

const char *const kTokenNotFound = "Unable to login: id token not found";

QString loginMessageForCode(const std::string &code)
{
    if (code == "phone_already_registered")
        return QStringLiteral(
            "This phone number is already registered. Please log in with your phone instead.");
    if (code == "account_already_exists")
        return QStringLiteral("An account with this email already exists.");
    if (code == "wrong_login_type")
        return QStringLiteral("This email is already registered to a different account type.");
    if (code == "email_not_verified")
        return QStringLiteral(
            "Your email address is not verified. Please verify it and try again.");
    return {};
}

} // namespace

AuthenticationRepository::AuthenticationRepository(kestrum::api::Swagger &swagger,
                                                   kestrum::api::Swagger &unauthenticatedApi,
                                                   kestrum::api::ApiTokenManager &tokens,
                                                   users::CurrentUserRepository &currentUser,
                                                   std::chrono::milliseconds loginTimeout,
                                                   QObject *parent)
    : QObject(parent), m_swagger(swagger), m_unauthenticatedApi(unauthenticatedApi),
      m_tokens(tokens), m_currentUser(currentUser), m_loginTimeout(loginTimeout)
{}

QCoro::Task<void> AuthenticationRepository::loginWithIdToken(QString idToken, UserType type,
                                                             std::optional<QString> phoneNumber,
                                                             std::optional<QString> phoneCountry)
{
    QPointer<AuthenticationRepository> self(this);
    std::function<QCoro::Task<void>()> start = [self, idToken, type, phoneNumber,
                                                phoneCountry]() -> QCoro::Task<void> {
        if (!self)
            throw std::runtime_error("The authentication repository is gone");
        auto working = self->doLoginWithIdToken(idToken, phoneCountry, phoneNumber, type);
        co_await working;
    };
    auto sharing = m_pending.run(std::move(start));
    co_await sharing;
}

QCoro::Task<void> AuthenticationRepository::completeSignupLogin(QString idToken, User user)
{
    // The completion itself never suspends, so it only has to wait for a sign-in already in
    // the slot; SharedOperation cannot hold an operation that finishes before it returns.
    if (m_pending.isRunning()) {
        std::function<QCoro::Task<void>()> unused = []() -> QCoro::Task<void> { co_return; };
        auto sharing = m_pending.run(std::move(unused));
        co_await sharing;
        co_return;
    }
    doCompleteSignupLogin(idToken, user);
}

QCoro::Task<void> AuthenticationRepository::doLoginWithIdToken(QString idToken,
                                                               std::optional<QString> phoneCountry,
                                                               std::optional<QString> phoneNumber,
                                                               UserType type)
{
    QPointer<AuthenticationRepository> self(this);
    const std::string_view typeName = kestrum::api::enumWireText(type).value_or("");
    kestrum::api::FormBody form{{{QStringLiteral("id_token"), idToken}}};
    if (phoneNumber && !phoneNumber->isEmpty())
        form.fields.append({QStringLiteral("phone_number"), *phoneNumber});
    if (phoneCountry && !phoneCountry->isEmpty())
        form.fields.append({QStringLiteral("phone_country"), *phoneCountry});

    kestrum::api::ApiRequest request = kestrum::api::buildOperationRequest(
        m_unauthenticatedApi, kestrum::api::operations::usersLoginPost.spec, {},
        {{QStringLiteral("type"),
          QString::fromUtf8(typeName.data(), static_cast<qsizetype>(typeName.size()))}});
    kestrum::api::setHeader(request.headers, "content-type", "application/x-www-form-urlencoded");
    request.body = kestrum::api::ApiRequest::Body(kestrum::api::encodeQuery(form.fields));
    request.timeout = m_loginTimeout;
    auto sending = m_unauthenticatedApi.execute(std::move(request));
    const kestrum::api::ApiRawResponse response = co_await sending;
    if (!self)
        throw std::runtime_error("The authentication repository is gone");
    const QByteArray &body = response.body;
    if (!response.isSuccessful())
        std::rethrow_exception(loginException(response.statusCode, body));

    const auto json = nlohmann::ordered_json::parse(body.constData(),
                                                    body.constData() + body.size(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error(kTokenNotFound);
    const auto token = json.find("id_token");
    if (token == json.end() || !token->is_string() || token->get<std::string>().empty())
        throw std::runtime_error(kTokenNotFound);
    // Read the user before storing anything, so a bad answer leaves no half sign-in.
    std::optional<User> user;
    const auto userJson = json.find("user");
    if (userJson != json.end() && userJson->is_object())
        user = User::fromJson(*userJson);

    m_tokens.clearApiKey();
    m_tokens.storeIdToken(QString::fromStdString(token->get<std::string>()));
    if (user)
        m_currentUser.onUserWasExternallyUpdated(*user);
    Q_EMIT statusChanged(AuthenticationStatus::authenticated);
}

void AuthenticationRepository::doCompleteSignupLogin(const QString &idToken, const User &user)
{
    m_tokens.clearApiKey();
    m_tokens.storeIdToken(idToken);
    m_currentUser.onUserWasExternallyUpdated(user);
    Q_EMIT statusChanged(AuthenticationStatus::authenticated);
}

std::exception_ptr AuthenticationRepository::loginException(int statusCode, const QByteArray &body)
{
    const auto json = nlohmann::ordered_json::parse(body.constData(),
                                                    body.constData() + body.size(), nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        const auto code = json.find("code");
        if (code != json.end() && code->is_string()) {
            const std::string text = code->get<std::string>();
            if (text == "phone_required")
                return std::make_exception_ptr(PhoneRequiredException());
            const QString message = loginMessageForCode(text);
            if (!message.isEmpty())
                return std::make_exception_ptr(LoginException(message));
        }
        const auto phone = json.find("phone_number");
        if (phone != json.end() && !phone->is_null())
            return std::make_exception_ptr(LoginException(
                QStringLiteral("Please enter a valid phone number, including the country code.")));
    }
    return std::make_exception_ptr(
        LoginException(QStringLiteral("Unable to login (HTTP %1)").arg(statusCode)));
}

QCoro::Task<void> AuthenticationRepository::logOut()
{
    QPointer<AuthenticationRepository> self(this);
    bool accepted = false;
    try {
        auto sending =
            kestrum::api::callOperation(m_swagger, kestrum::api::operations::usersLogoutPost);
        const kestrum::api::ApiResponse<kestrum::api::JsonValue> response = co_await sending;
        accepted = response.isSuccessful();
    } catch (const std::exception &) {
        accepted = false;
    }
    if (!accepted)
        throw std::runtime_error("Unable to logout");
    if (self)
        Q_EMIT statusChanged(AuthenticationStatus::unauthenticated);
}

void AuthenticationRepository::ensureAuthIndicatorCookie()
{
    m_tokens.setAuthIndicatorCookie();
}

} // namespace halvane::authentication
