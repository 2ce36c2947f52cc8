#include "halvane/routing/route_reading.h"

#include "kestrum_core/settings/settings.h"

#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/query_params/query_parameters_all.h"
#include "halvane/common/utils/format_exception.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/routes_config.h"

#include <QRegularExpression>

namespace halvane {

RouteReading::RouteReading(const QString &url, const std::optional<kestrum::api::User> &user,
                           const LegacyHvHashDecoder *legacyHandleDecoder,
                           const RouteStackOptions &options)
    : m_url(url), m_user(user), m_decoder(legacyHandleDecoder), m_options(options)
{}

RouteStack RouteReading::read()
{
    m_stack.append(makeRoutePath<HomePath>());
    if (m_url.isEmpty() || m_url == QLatin1String("/"))
        return m_stack;
    QString address = m_url;
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    m_address = uri_codec::parseAddress(address);
    m_segments = m_address.pathSegments;
    if (!m_segments.isEmpty() && m_segments.first().startsWith(QLatin1Char('@')))
        readOwner();
    if (!m_segments.isEmpty())
        (void)readRouteTable(*this);
    if (m_stack.size() == 1)
        appendUnknown();
    return m_stack;
}

QString RouteReading::segment(qsizetype index) const
{
    return index < m_segments.size() ? m_segments.at(index) : QString();
}

bool RouteReading::segmentIs(qsizetype index, const char *text) const
{
    return index < m_segments.size() && m_segments.at(index) == QLatin1String(text);
}

std::optional<QUuid> RouteReading::uuidAt(qsizetype index) const
{
    static const QRegularExpression canonical(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    const QString text = segment(index);
    if (!canonical.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

std::optional<QueryMap> RouteReading::allQueryOrNone() const
{
    QueryMap map = allQuery();
    return map.isEmpty() ? std::nullopt : std::optional<QueryMap>(std::move(map));
}

QueryMap RouteReading::preparedQueryAll() const
{
    const QMap<QString, QStringList> all = m_address.queryParametersAll();
    const QMap<QString, PreparedQueryValue> prepared = getPreparedQueryParametersAll(all);
    QueryMap map;
    // Keys in the order they first appear in the address.
    for (const auto &entry : m_address.query) {
        if (map.contains(entry.first))
            continue;
        const PreparedQueryValue value = prepared.value(entry.first);
        if (const auto *text = std::get_if<QString>(&value))
            map.set(entry.first, *text);
        else
            map.set(entry.first, std::get<QStringList>(value));
    }
    return map;
}

bool RouteReading::demoPagesShown() const
{
    return kestrum::core::isNotProductionLike(
        m_options.environment.value_or(kestrum::core::Settings::environment()));
}

void RouteReading::appendUnknown()
{
    append(makeRoutePath<UnknownPath>(m_url));
}

// "@handle" names an organization when the handle is a known organization that is not the
// signed-in user; with a second segment, also for the areas only organizations have
// (overview, members, teams, fleet, settings with a tab) and, for a known organization
// that is not the user, for its lists (datasets, projects, slices, settings) read alone.
// A legacy encoded handle ("hv@...") is decoded first; one that does not decode names
// nothing, and so does any when no decoder is given.
void RouteReading::readOwner()
{
    QString handle = m_segments.first().mid(1);
    if (handle.startsWith(QLatin1String("hv@"))) {
        if (!m_decoder)
            return;
        try {
            m_legacyHandle = handle;
            handle = m_decoder->decode(handle);
        } catch (const FormatException &) {
            m_legacyHandle.reset();
            return;
        }
    }
    m_ownerHandle = handle;

    const bool currentUser =
        m_user && ((m_user->username && handle == *m_user->username) ||
                   (m_options.currentUserHandle && handle == *m_options.currentUserHandle));
    const bool knownOrganization =
        m_options.knownOrganizationSlugs && m_options.knownOrganizationSlugs->contains(handle);
    const QString area = segment(1);

    bool organization = false;
    if (m_segments.size() == 1) {
        organization = knownOrganization && !currentUser;
    } else {
        static const QStringList kAlwaysOrganization{
            QStringLiteral("overview"), QStringLiteral("members"), QStringLiteral("teams"),
            QStringLiteral("fleet")};
        static const QStringList kKnownOrganization{
            QStringLiteral("datasets"), QStringLiteral("projects"), QStringLiteral("slices"),
            QStringLiteral("settings")};
        if (kAlwaysOrganization.contains(area) ||
            (area == QLatin1String("settings") && m_address.hasQueryKey(QStringLiteral("tab"))))
            organization = true;
        else
            organization = knownOrganization && !currentUser && m_segments.size() == 2 &&
                           kKnownOrganization.contains(area);
    }
    m_owner = organization ? RouteOwner::organization : RouteOwner::profile;
}

std::optional<qint64> parseRouteInteger(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QStringList> splitRouteList(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return text->split(QLatin1Char(','));
}

} // namespace halvane
