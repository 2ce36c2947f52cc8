// Members of generated route paths that the route table declares and leaves to us.
#include "halvane/routing/route_paths.h"

#include "halvane/routing/uri_codec.h"

#include <stdexcept>

namespace halvane {

DatasetOverviewPath DatasetOverviewPath::forDataset(const QString &slug,
                                                    const std::optional<QString> &ownerName,
                                                    const std::optional<ProfilePath> &profile)
{
    if (profile)
        return {*profile, slug};
    if (!ownerName)
        throw std::invalid_argument("A dataset without an owner name has no overview address");
    return {ProfilePath(*ownerName), slug};
}

QString McapViewerDemoPath::fullUrl() const
{
    if (m_url)
        return QStringLiteral("/mcap?url=") + uri_codec::encodeUriComponent(*m_url);
    if (m_path)
        return QStringLiteral("/mcap?path=") + uri_codec::encodeUriComponent(*m_path);
    if (m_file)
        return QStringLiteral("/mcap?file=") + uri_codec::encodeUriComponent(*m_file);
    return QStringLiteral("/mcap");
}

} // namespace halvane
