#include "halvane/login/customer_signup_service.h"

#include "kestrum_api/extensions/api_client_error_codes.h"
#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/public_signup.h"
#include "kestrum_api/models/signup_response.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_common/login/otp_exceptions.h"
#include "kestrum_core/json/outside_json.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

namespace halvane::login {

using kestrum::api::ApiHttpException;

namespace {

ApiHttpException refused(int status, const QByteArray &body)
{
    return ApiHttpException(status, kestrum::api::ApiErrorBody(QString::fromUtf8(body)));
}

} // namespace

CustomerSignupService::CustomerSignupService(QNetworkAccessManager &network, QUrl apiBaseUrl,
                                             kestrum::api::Swagger *api,
                                             std::chrono::milliseconds timeout)
    : m_network(network), m_apiBase(apiBaseUrl.toString()), m_api(api), m_timeout(timeout)
{
    // The paths below start with a slash; a base written with a trailing one would double it.
    while (m_apiBase.endsWith(u'/'))
        m_apiBase.chop(1);
}

QCoro::Task<CustomerSignupService::Answer> CustomerSignupService::postJson(QString path,
                                                                           QByteArray body)
{
    QNetworkRequest request(QUrl(m_apiBase + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
    auto finishing = qCoro(reply.get()).waitForFinished();
    co_await finishing;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError ||
                              reply->error() == QNetworkReply::TimeoutError;
        throw ApiHttpException(std::nullopt, std::nullopt, reply->errorString(),
                               QString::fromLatin1(timedOut ? kestrum::api::kRequestTimeoutErrorCode
                                                            : kestrum::api::kNetworkErrorCode));
    }
    co_return Answer{status.toInt(), reply->readAll()};
}

QCoro::Task<void> CustomerSignupService::sendEmailVerificationCode(QString email)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    auto posting = postJson(QStringLiteral("/signup/email-verification/send/"),
                            QByteArray::fromStdString(body.dump()));
    const Answer answer = co_await posting;
    if (answer.status < 200 || answer.status > 299)
        throw refused(answer.status, answer.body);
}

QCoro::Task<QString> CustomerSignupService::verifyEmailCode(QString code, QString email)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["code"] = code.toStdString();
    auto posting = postJson(QStringLiteral("/signup/email-verification/verify/"),
                            QByteArray::fromStdString(body.dump()));
    const Answer answer = co_await posting;
    if (answer.status == 403)
        throw kestrum::common::OtpException();
    if (answer.status >= 200 && answer.status <= 299) {
        const auto parsed =
            kestrum::core::tryParseOutsideJson(kestrum::core::jsonTextOf(answer.body));
        if (parsed && parsed->is_object()) {
            const nlohmann::ordered_json &json = *parsed;
            const auto token = json.find("email_verification_id_token");
            if (token != json.end() && token->is_string() && !token->get<std::string>().empty())
                co_return QString::fromStdString(token->get<std::string>());
        }
    }
    throw refused(answer.status, answer.body);
}

QCoro::Task<kestrum::api::SignupResponse>
CustomerSignupService::signUp(kestrum::api::PublicSignup signup)
{
    if (!m_api)
        throw std::logic_error("The sign-up has no API client");
    auto sending =
        kestrum::api::callOperation(*m_api, kestrum::api::operations::signupPost, {}, {}, signup);
    const auto response = co_await sending;
    if (!response.isSuccessful())
        throw ApiHttpException(response.statusCode, response.error.value_or(QString()));
    if (!response.body)
        throw ApiHttpException(response.statusCode, QString(),
                               QStringLiteral("The service answered without the new account"));
    co_return *response.body;
}

} // namespace halvane::login
