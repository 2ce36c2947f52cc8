#include "halvane/shell/staff_border_banner.h"

#include "kestrum_api/models/user_type.h"

#include <QStringList>

namespace halvane {

namespace {

// First and last name; the username, then "Unknown" when the user has no name at all.
QString displayName(const kestrum::api::User &user)
{
    QStringList parts;
    if (user.firstName && !user.firstName->trimmed().isEmpty())
        parts << user.firstName->trimmed();
    if (user.lastName && !user.lastName->trimmed().isEmpty())
        parts << user.lastName->trimmed();
    if (!parts.isEmpty())
        return parts.join(QLatin1Char(' '));
    if (user.username && !user.username->isEmpty())
        return *user.username;
    return QStringLiteral("Unknown");
}

// Up to six characters of the uid; an empty text when there is none.
QString shortUid(const kestrum::api::User &user)
{
    return user.uid ? user.uid->left(6) : QString();
}

} // namespace

QString StaffBorderBanner::platformSuffix()
{
    return QStringList{QStringLiteral(" ["), QStringLiteral("Native"), QStringLiteral(" | "),
                       QStringLiteral("No GPU"), QStringLiteral("]")}
        .join(QString());
}

StaffBorderBanner StaffBorderBanner::forUser(const kestrum::api::User &user, bool showStaffBanner)
{
    const bool staff = user.isStaff.value_or(false);
    const bool coworker = user.type == kestrum::api::UserType::coworker;
    StaffBorderBanner banner;
    if (coworker)
        banner.color = QColor::fromRgba(staff ? kStaffCoworkerColor : kCoworkerColor);
    if (!staff && !coworker)
        return banner;
    QString identity;
    if (showStaffBanner) {
        const QString who = displayName(user) + QStringLiteral(" \u2022 ") + shortUid(user);
        if (staff) {
            identity = QStringLiteral("Staff ") +
                       (coworker ? QStringLiteral("Coworker") : QStringLiteral("Customer")) +
                       QStringLiteral(": ") + who;
        } else {
            identity = QStringLiteral("Coworker: ") + who;
        }
    }
    banner.text = identity + platformSuffix();
    return banner;
}

} // namespace halvane
