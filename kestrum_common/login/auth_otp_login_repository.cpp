#include "kestrum_common/login/auth_otp_login_repository.h"

#include "kestrum_common/login/otp_exceptions.h"

#include "kestrum_api/extensions/api_raw_response.h"

#include <nlohmann/json.hpp>

#include <QHostAddress>

#include <stdexcept>

namespace kestrum::common {

const QString AuthOtpLoginRepository::kPasswordlessGrantType =
    QStringLiteral("http://auth0.com/oauth/grant-type/passwordless/otp");

namespace {

// A development identity provider on this machine has no certificate: loopback hosts are
// reached over plain HTTP, every other host over HTTPS.
bool isLoopbackDomain(const QString &domain)
{
    QUrl authority;
    authority.setAuthority(domain);
    const QString host = authority.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

OtpIdentityProvider OtpIdentityProvider::fromDomain(const QString &domain, const QString &clientId)
{
    const QString base =
        (isLoopbackDomain(domain) ? QStringLiteral("http://") : QStringLiteral("https://")) +
        domain;
    return OtpIdentityProvider{QUrl(base), clientId, base + QStringLiteral("/api/v2/")};
}

AuthOtpLoginRepository::AuthOtpLoginRepository(QNetworkAccessManager &network,
                                               OtpIdentityProvider provider,
                                               OtpConnection connection,
                                               std::chrono::milliseconds timeout)
    : m_provider(std::move(provider)), m_connection(connection),
      m_client(network, m_provider.baseUrl, timeout)
{}

namespace {

std::string connectionName(OtpConnection connection)
{
    return connection == OtpConnection::email ? "email" : "sms";
}

QString statusAndBody(int status, const QByteArray &body)
{
    return QString::number(status) + QLatin1Char(' ') + QString::fromUtf8(body);
}

} // namespace

QCoro::Task<void> AuthOtpLoginRepository::sendCode(QString user)
{
    nlohmann::ordered_json body;
    body["client_id"] = m_provider.clientId.toStdString();
    body["send"] = "code";
    body["connection"] = connectionName(m_connection);
    body[m_connection == OtpConnection::email ? "email" : "phone_number"] = user.toStdString();
    auto sending = m_client.postJson(QStringLiteral("/passwordless/start"), std::move(body));
    const api::ApiRawResponse answer = co_await sending;
    if (answer.statusCode != 200)
        throw OtpHttpException(QStringLiteral("Failed to send code: ") +
                               statusAndBody(answer.statusCode, answer.body));
}

QCoro::Task<OtpTokens> AuthOtpLoginRepository::validateCode(QString code, QString user)
{
    nlohmann::ordered_json body;
    body["client_id"] = m_provider.clientId.toStdString();
    body["grant_type"] = kPasswordlessGrantType.toStdString();
    body["username"] = user.toStdString();
    body["otp"] = code.toStdString();
    body["audience"] = m_provider.audience.toStdString();
    body["scope"] = "openid profile offline_access email";
    body["connection"] = connectionName(m_connection);
    body["realm"] = connectionName(m_connection);
    auto sending = m_client.postJson(QStringLiteral("/oauth/token"), std::move(body));
    const api::ApiRawResponse answer = co_await sending;
    if (answer.statusCode == 403)
        throw OtpException();
    if (answer.statusCode != 200)
        throw OtpHttpException(QStringLiteral("Failed to validate code: ") +
                               statusAndBody(answer.statusCode, answer.body));
    const auto json = nlohmann::ordered_json::parse(
        answer.body.constData(), answer.body.constData() + answer.body.size(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error("The token answer is not a JSON object");
    const auto idToken = json.find("id_token");
    const auto refreshToken = json.find("refresh_token");
    if (idToken == json.end() || !idToken->is_string() || refreshToken == json.end() ||
        !refreshToken->is_string())
        throw std::runtime_error("The token answer lacks id_token or refresh_token");
    co_return OtpTokens{QString::fromStdString(idToken->get<std::string>()),
                        QString::fromStdString(refreshToken->get<std::string>())};
}

} // namespace kestrum::common
