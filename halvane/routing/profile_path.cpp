#include "halvane/routing/profile_path.h"

#include "halvane/users/current_user_repository.h"

#include <stdexcept>

namespace halvane {

ProfilePath ProfilePath::withCurrentUser(const users::CurrentUserRepository &users)
{
    if (!users.user())
        throw std::runtime_error("The current user's profile needs a signed-in user");
    const auto &handle = users.handle();
    if (handle && !handle->isEmpty())
        return ProfilePath(*handle);
    const auto &username = users.user()->username;
    if (!username || username->isEmpty())
        throw std::runtime_error("The signed-in user has neither a handle nor a username");
    return ProfilePath(*username);
}

ProfilePath::ProfilePath(QString handle, std::optional<QString> legacyHandle)
    : m_handle(std::move(handle)), m_legacyHandle(std::move(legacyHandle))
{}

QString ProfilePath::displayName() const
{
    const qsizetype at = m_handle.indexOf(QLatin1Char('@'));
    return at >= 0 ? m_handle.left(at) : m_handle;
}

QString ProfilePath::profileUrl() const
{
    return QStringLiteral("/@") + m_legacyHandle.value_or(m_handle);
}

QVariant ProfilePath::asVariant() const
{
    return QVariantList{className(), props()};
}

PageSessionTrackerScreenInfo ProfilePath::screenInfoForAnalytics() const
{
    return {QStringLiteral("Profile Info"), QJsonObject{{QStringLiteral("profileName"), m_handle}}};
}

QVariantList ProfilePath::props() const
{
    return {fullUrl(), m_handle, optionalVariant(m_legacyHandle)};
}

} // namespace halvane
