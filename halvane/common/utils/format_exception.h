#pragma once

#include <QString>

#include <stdexcept>

namespace halvane {

// Input that does not have the expected form (a handle, a JSON object, a number).
class FormatException : public std::runtime_error
{
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace halvane
