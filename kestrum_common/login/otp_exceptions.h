#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kestrum::common {

// The identity provider refused the one-time code.
class OtpException : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "OtpException"; }
};

// Any other refused or failed one-time-code request.
class OtpHttpException : public std::exception
{
public:
    explicit OtpHttpException(QString message)
        : m_message(std::move(message)), m_what(m_message.toStdString())
    {}
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace kestrum::common
