#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// One exception of a crash event: its type name, its message (the "value") and its stack.
struct CrashException
{
    QString type;
    std::optional<QString> value;
    QString stackTrace;

    bool operator==(const CrashException &) const = default;
};

struct CrashUser
{
    QString id;
    QString username;

    bool operator==(const CrashUser &) const = default;
};

struct CrashBreadcrumb
{
    QDateTime timestamp;
    QString category;
    QString level;
    QString message;

    bool operator==(const CrashBreadcrumb &) const = default;
};

// What the reporter sends: an error with its exceptions, or a plain message.
struct CrashEvent
{
    QString eventId;
    QDateTime timestamp;
    QString level;
    QString environment;
    std::optional<QString> message;
    std::optional<QList<CrashException>> exceptions;
    std::optional<CrashUser> user;
    QList<CrashBreadcrumb> breadcrumbs;

    bool operator==(const CrashEvent &) const = default;
};

} // namespace platform
