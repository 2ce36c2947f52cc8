#pragma once

#include <QString>

#include <stdexcept>

namespace kestrum::binary {

// A container that cannot be parsed, built or downloaded. message() is the text shown to
// the developer and matched by callers.
class KestrumBinaryError : public std::runtime_error
{
public:
    explicit KestrumBinaryError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A download answered with an HTTP status that carries no container.
class KestrumBinaryHttpError : public KestrumBinaryError
{
public:
    KestrumBinaryHttpError(const QString &message, int statusCode)
        : KestrumBinaryError(message), m_statusCode(statusCode)
    {}

    [[nodiscard]] int statusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

// A container whose declared size the app refuses to allocate.
class StateError : public std::logic_error
{
public:
    explicit StateError(const QString &message)
        : std::logic_error(message.toStdString()), m_message(message)
    {}

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kestrum::binary
