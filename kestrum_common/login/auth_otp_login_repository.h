#pragma once

#include "kestrum_common/login/identity_provider_client.h"
#include "kestrum_common/login/otp_login_repository.h"

#include <QUrl>

#include <chrono>

class QNetworkAccessManager;

namespace kestrum::api {
class Swagger;
}

namespace kestrum::common {

// Where the identity provider's passwordless endpoints are.
struct OtpIdentityProvider
{
    // "https://<domain>" in the app ("http://" for a loopback host: 127.0.0.0/8, ::1,
    // localhost); a test server's address in tests.
    QUrl baseUrl;
    QString clientId;
    // The provider tenant's management API identifier ("https://<domain>/api/v2/").
    QString audience;

    [[nodiscard]] static OtpIdentityProvider fromDomain(const QString &domain,
                                                        const QString &clientId);
};

enum class OtpConnection { email, sms };

// One-time-code sign-in against the identity provider. Only 200 is success. Every request
// fails after the time-out when the provider does not answer (ApiHttpException), so a hung
// request cannot keep the form busy for ever.
class AuthOtpLoginRepository : public OtpLoginRepository
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{std::chrono::seconds(30)};
    static const QString kPasswordlessGrantType;

    AuthOtpLoginRepository(QNetworkAccessManager &network, OtpIdentityProvider provider,
                           OtpConnection connection,
                           std::chrono::milliseconds timeout = kDefaultTimeout);

    // Throws OtpHttpException ("Failed to send code: <status> <body>") for any status but 200.
    QCoro::Task<void> sendCode(QString user) override;
    // Throws OtpException for 403, OtpHttpException ("Failed to validate code: ...") for any
    // other status but 200, std::runtime_error for an answer without both tokens.
    QCoro::Task<OtpTokens> validateCode(QString code, QString user) override;

    [[nodiscard]] OtpConnection connection() const { return m_connection; }

private:
    OtpIdentityProvider m_provider;
    OtpConnection m_connection;
    IdentityProviderClient m_client;
};

// The e-mail variant; with the service's API client it also answers whether an address
// belongs to an account.
class EmailLoginRepository : public AuthOtpLoginRepository
{
public:
    EmailLoginRepository(QNetworkAccessManager &network, OtpIdentityProvider provider,
                         std::chrono::milliseconds timeout = kDefaultTimeout)
        : AuthOtpLoginRepository(network, std::move(provider), OtpConnection::email, timeout)
    {}
    EmailLoginRepository(QNetworkAccessManager &network, OtpIdentityProvider provider,
                         api::Swagger &api, std::chrono::milliseconds timeout = kDefaultTimeout)
        : AuthOtpLoginRepository(network, std::move(provider), OtpConnection::email, timeout),
          m_api(&api)
    {}

    // POST "/coworkers/email-exists/". Throws ApiHttpException for a status outside
    // 200-299, std::runtime_error for an accepted answer without "exists" and
    // std::logic_error when the repository was built without the API client.
    QCoro::Task<bool> validateEmailExists(QString email);

private:
    api::Swagger *m_api = nullptr;
};

class SmsLoginRepository : public AuthOtpLoginRepository
{
public:
    SmsLoginRepository(QNetworkAccessManager &network, OtpIdentityProvider provider,
                       std::chrono::milliseconds timeout = kDefaultTimeout)
        : AuthOtpLoginRepository(network, std::move(provider), OtpConnection::sms, timeout)
    {}
};

} // namespace kestrum::common
