#pragma once

#include <QString>

#include <exception>
#include <string>

namespace halvane::authentication {

// A refused sign-in; the message is shown to the user and is also the text form.
class LoginException : public std::exception
{
public:
    explicit LoginException(QString message)
        : m_message(std::move(message)), m_what(m_message.toStdString())
    {}
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QString toString() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// The service needs a phone number before this account may sign in.
class PhoneRequiredException : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "PhoneRequiredException"; }
};

} // namespace halvane::authentication
