#pragma once

#include <QString>

#include <QCoroTask>

#include <utility>

namespace kestrum::common {

struct OtpTokens
{
    QString idToken;
    QString refreshToken;
    bool operator==(const OtpTokens &) const = default;
};

// Sends one-time codes and exchanges them for tokens.
class OtpLoginRepository
{
public:
    virtual ~OtpLoginRepository() = default;
    // user is the e-mail address or the phone number in international form.
    virtual QCoro::Task<void> sendCode(QString user) = 0;
    virtual QCoro::Task<OtpTokens> validateCode(QString code, QString user) = 0;
};

} // namespace kestrum::common
