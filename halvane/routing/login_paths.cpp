#include "halvane/routing/login_paths.h"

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

} // namespace halvane
