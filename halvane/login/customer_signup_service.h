#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>

namespace kestrum::api {
class Swagger;
struct PublicSignup;
struct SignupResponse;
} // namespace kestrum::api

namespace halvane::login {

// The service calls of the customer sign-up. The two e-mail verification calls go through the
// unauthenticated API client (no credential, no version parameter); the account itself is
// created through the app's API client. Every verification request fails after the time-out
// when the service does not answer, so a hung request cannot keep the form busy for ever.
class CustomerSignupService
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{std::chrono::seconds(30)};

    // `api` may be null: creating the account then fails with std::logic_error.
    CustomerSignupService(kestrum::api::Swagger &unauthenticatedApi, kestrum::api::Swagger *api,
                          std::chrono::milliseconds timeout = kDefaultTimeout);

    // POST "/signup/email-verification/send/" {"email"}. Throws ApiHttpException for a status
    // outside 200-299 (no response code for a transport failure).
    QCoro::Task<void> sendEmailVerificationCode(QString email);
    // POST "/signup/email-verification/verify/" {"email", "code"}; the verification token.
    // Throws OtpException for 403 and ApiHttpException for every other failure, an accepted
    // answer without a non-empty "email_verification_id_token" among them.
    QCoro::Task<QString> verifyEmailCode(QString code, QString email);
    // The account creation ("/signup/"). Throws ApiHttpException for a status outside 200-299.
    QCoro::Task<kestrum::api::SignupResponse> signUp(kestrum::api::PublicSignup signup);

private:
    kestrum::api::Swagger &m_unauthenticatedApi;
    kestrum::api::Swagger *m_api;
    std::chrono::milliseconds m_timeout;
};

} // namespace halvane::login
