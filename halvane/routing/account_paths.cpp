#include "halvane/routing/account_paths.h"

#include "halvane/common/menus/settings_menu_id_mappers.h"
#include "halvane/routing/uri_codec.h"

namespace halvane {

QString LoginPath::urlWithRedirect(const QString &path) const
{
    if (m_redirectPath.isEmpty())
        return uri_codec::buildUri(path, std::nullopt);
    return uri_codec::buildUri(path, QueryMap{{QStringLiteral("redirect"), m_redirectPath}});
}

QString LoginPath::fullUrl() const
{
    return urlWithRedirect(QStringLiteral("/login"));
}

QString CoworkerPath::fullUrl() const
{
    return urlWithRedirect(QStringLiteral("/coworker"));
}

QString WaitListPath::fullUrl() const
{
    return uri_codec::buildUri(QStringLiteral("/waitlist"), std::nullopt);
}

QString UnknownPath::fullUrl() const
{
    return uri_codec::buildUri(QStringLiteral("/404"), QueryMap{{QStringLiteral("from"), m_from}});
}

QString SettingsPath::fullUrl() const
{
    return QStringLiteral("/settings/") + PersonalSettingsMenuIdMapper::toPathSegment(m_section);
}

} // namespace halvane
