#include "kestrum_common/login/auth_otp_login_repository.h"

#include "kestrum_common/login/otp_exceptions.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <memory>
#include <stdexcept>

namespace kestrum::common {

const QString AuthOtpLoginRepository::kPasswordlessGrantType =
    QStringLiteral("http://auth0.com/oauth/grant-type/passwordless/otp");

OtpIdentityProvider OtpIdentityProvider::fromDomain(const QString &domain, const QString &clientId)
{
    const QString base = QStringLiteral("https://") + domain;
    return OtpIdentityProvider{QUrl(base), clientId, base + QStringLiteral("/api/v2/")};
}

AuthOtpLoginRepository::AuthOtpLoginRepository(QNetworkAccessManager &network,
                                               OtpIdentityProvider provider,
                                               OtpConnection connection,
                                               std::chrono::milliseconds timeout)
    : m_network(network), m_provider(std::move(provider)), m_connection(connection),
      m_timeout(timeout)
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

QCoro::Task<AuthOtpLoginRepository::Answer> AuthOtpLoginRepository::post(QString path,
                                                                         QByteArray body)
{
    QUrl url = m_provider.baseUrl;
    url.setPath(path);
    QNetworkRequest request(url);
    request.setRawHeader("content-type", "application/json");
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
    auto finishing = qCoro(reply.get()).waitForFinished();
    co_await finishing;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw std::runtime_error("Network error: " + reply->errorString().toStdString());
    co_return Answer{status.toInt(), reply->readAll()};
}

QCoro::Task<void> AuthOtpLoginRepository::sendCode(QString user)
{
    nlohmann::ordered_json body;
    body["client_id"] = m_provider.clientId.toStdString();
    body["send"] = "code";
    body["connection"] = connectionName(m_connection);
    body[m_connection == OtpConnection::email ? "email" : "phone_number"] = user.toStdString();
    auto sending =
        post(QStringLiteral("/passwordless/start"), QByteArray::fromStdString(body.dump()));
    const Answer answer = co_await sending;
    if (answer.status != 200)
        throw OtpHttpException(QStringLiteral("Failed to send code: ") +
                               statusAndBody(answer.status, answer.body));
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
    auto sending = post(QStringLiteral("/oauth/token"), QByteArray::fromStdString(body.dump()));
    const Answer answer = co_await sending;
    if (answer.status == 403)
        throw OtpException();
    if (answer.status != 200)
        throw OtpHttpException(QStringLiteral("Failed to validate code: ") +
                               statusAndBody(answer.status, answer.body));
    const auto parsed = core::tryParseOutsideJson(core::jsonTextOf(answer.body));
    if (!parsed || !parsed->is_object())
        throw std::runtime_error("The token answer is not a JSON object");
    const nlohmann::ordered_json &json = *parsed;
    const auto idToken = json.find("id_token");
    const auto refreshToken = json.find("refresh_token");
    if (idToken == json.end() || !idToken->is_string() || refreshToken == json.end() ||
        !refreshToken->is_string())
        throw std::runtime_error("The token answer lacks id_token or refresh_token");
    co_return OtpTokens{QString::fromStdString(idToken->get<std::string>()),
                        QString::fromStdString(refreshToken->get<std::string>())};
}

} // namespace kestrum::common
