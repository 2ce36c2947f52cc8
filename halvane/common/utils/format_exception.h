#pragma once

#include <QString>

#include <stdexcept>

namespace halvane {

// Input that does not have the expected form (a handle, a JSON object, a number).
class FormatException : public std::runtime_error
{
public:
    explicit FormatException(const QString &message, QString source = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_source(std::move(source))
    {}

    [[nodiscard]] const QString &message() const { return m_message; }
    // The input that failed, when the thrower kept it.
    [[nodiscard]] const QString &source() const { return m_source; }

private:
    QString m_message;
    QString m_source;
};

} // namespace halvane
