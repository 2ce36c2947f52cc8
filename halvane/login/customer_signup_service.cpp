#include "halvane/login/customer_signup_service.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/public_signup.h"
#include "kestrum_api/models/signup_response.h"
#include "kestrum_api/operations/account_operations.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_common/login/otp_exceptions.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::login {

using kestrum::api::ApiHttpException;
using kestrum::api::ApiRawResponse;

namespace {

ApiHttpException signupRefused(const ApiRawResponse &answer)
{
    return ApiHttpException(answer.statusCode,
                            kestrum::api::ApiErrorBody(QString::fromUtf8(answer.body)));
}

// The verification request of that operation with its JSON body and this service's time-out.
kestrum::api::ApiRequest signupVerificationRequest(kestrum::api::Swagger &client,
                                                   const kestrum::api::OperationSpec &operation,
                                                   const nlohmann::ordered_json &body,
                                                   std::chrono::milliseconds timeout)
{
    kestrum::api::ApiRequest request =
        kestrum::api::buildOperationRequest(client, operation, {}, {});
    request.body = kestrum::api::ApiRequest::Body(kestrum::api::JsonValue(body));
    request.timeout = timeout;
    return request;
}

} // namespace

CustomerSignupService::CustomerSignupService(kestrum::api::Swagger &unauthenticatedApi,
                                             kestrum::api::Swagger *api,
                                             std::chrono::milliseconds timeout)
    : m_unauthenticatedApi(unauthenticatedApi), m_api(api), m_timeout(timeout)
{}

QCoro::Task<void> CustomerSignupService::sendEmailVerificationCode(QString email)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    auto posting = m_unauthenticatedApi.execute(signupVerificationRequest(
        m_unauthenticatedApi, kestrum::api::operations::signupEmailVerificationSendPost.spec, body,
        m_timeout));
    const ApiRawResponse answer = co_await posting;
    if (!answer.isSuccessful())
        throw signupRefused(answer);
}

QCoro::Task<QString> CustomerSignupService::verifyEmailCode(QString code, QString email)
{
    nlohmann::ordered_json body;
    body["email"] = email.toStdString();
    body["code"] = code.toStdString();
    auto posting = m_unauthenticatedApi.execute(signupVerificationRequest(
        m_unauthenticatedApi, kestrum::api::operations::signupEmailVerificationVerifyPost.spec,
        body, m_timeout));
    const ApiRawResponse answer = co_await posting;
    if (answer.statusCode == 403)
        throw kestrum::common::OtpException();
    if (answer.isSuccessful()) {
        const auto json = nlohmann::json::parse(
            answer.body.constData(), answer.body.constData() + answer.body.size(), nullptr, false);
        if (json.is_object()) {
            const auto token = json.find("email_verification_id_token");
            if (token != json.end() && token->is_string() && !token->get<std::string>().empty())
                co_return QString::fromStdString(token->get<std::string>());
        }
    }
    throw signupRefused(answer);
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
