#include "halvane/routing/organization_paths.h"

#include "halvane/common/menus/settings_menu_id_mappers.h"
#include "halvane/routing/uri_codec.h"

namespace halvane {

namespace {

std::optional<QueryMap> nonEmptyOrganizationQuery(const std::optional<QueryMap> &held)
{
    if (!held || held->isEmpty())
        return std::nullopt;
    return held;
}

} // namespace

#define HALVANE_DEFINE_ORGANIZATION_PATH(Name, suffix, title, analyticsName)                       \
    QString Name::screenName() const                                                               \
    {                                                                                              \
        return QStringLiteral(title);                                                              \
    }                                                                                              \
    PageSessionTrackerScreenInfo Name::screenInfoForAnalytics() const                              \
    {                                                                                              \
        return infoWithProps(QStringLiteral(analyticsName));                                       \
    }

HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationOverviewPath, "", "Organization Overview",
                                 "Organization Overview")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationMembersPath, "/members", "Organization Members",
                                 "Organization Members")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationTeamsPath, "/teams", "Organization Teams",
                                 "Organization Teams")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationFleetPath, "/fleet", "Fleet", "Organization Fleet")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationDatasetsPath, "/datasets", "Organization Datasets",
                                 "Organization Datasets")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationProjectsPath, "/projects", "Organization Projects",
                                 "Organization Projects")
HALVANE_DEFINE_ORGANIZATION_PATH(OrganizationSlicesPath, "/slices", "Organization Slices",
                                 "Organization Slices")

#undef HALVANE_DEFINE_ORGANIZATION_PATH

QString OrganizationOverviewPath::fullUrl() const
{
    return orgContentUrl();
}
QString OrganizationMembersPath::fullUrl() const
{
    return orgContentUrl() + QStringLiteral("/members");
}
QString OrganizationTeamsPath::fullUrl() const
{
    return orgContentUrl() + QStringLiteral("/teams");
}
QString OrganizationFleetPath::fullUrl() const
{
    return orgContentUrl() + QStringLiteral("/fleet");
}

QString OrganizationDatasetsPath::fullUrl() const
{
    return uri_codec::buildUri(orgContentUrl() + QStringLiteral("/datasets"),
                               nonEmptyOrganizationQuery(m_queryParams));
}

QString OrganizationProjectsPath::fullUrl() const
{
    return uri_codec::buildUri(orgContentUrl() + QStringLiteral("/projects"),
                               nonEmptyOrganizationQuery(m_queryParams));
}

QString OrganizationSlicesPath::fullUrl() const
{
    return uri_codec::buildUri(orgContentUrl() + QStringLiteral("/slices"),
                               nonEmptyOrganizationQuery(m_queryParams));
}

QString OrgSettingsPath::fullUrl() const
{
    return QStringLiteral("/org/") + m_organizationSlug + QStringLiteral("/settings/") +
           OrgSettingsMenuIdMapper::toPathSegment(m_section);
}

PageSessionTrackerScreenInfo OrgSettingsPath::screenInfoForAnalytics() const
{
    static const char *const kOrganizationPathsNames[] = {
        "general", "members", "teams", "invitations", "plans", "billing", "roles", "security"};
    const auto index = static_cast<std::size_t>(m_section);
    const QString sectionName = index < std::size(kOrganizationPathsNames)
                                    ? QString::fromLatin1(kOrganizationPathsNames[index])
                                    : QString();
    return {QStringLiteral("Organization Settings"),
            QJsonObject{{QStringLiteral("organizationSlug"), m_organizationSlug},
                        {QStringLiteral("section"), sectionName}}};
}

} // namespace halvane
