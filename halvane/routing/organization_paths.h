#pragma once

#include "halvane/common/menus/settings_menu_ids.h"
#include "halvane/routing/content_paths.h"
#include "halvane/routing/query_map.h"
#include "halvane/routing/route_param_enums.h"

#include <optional>

namespace halvane {

class OrganizationManagementPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(OrganizationManagementPath)
public:
    [[nodiscard]] QString fullUrl() const override { return QStringLiteral("/organizations"); }
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Organization Management");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Organization Management"), std::nullopt};
    }
};

// Organization pages without parameters: a suffix after the organization URL, a title and an
// analytics name.
#define HALVANE_PLAIN_ORGANIZATION_PATH(Name)                                                      \
    class Name final : public OrganizationContentPath                                              \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        explicit Name(QString organizationSlug)                                                    \
            : OrganizationContentPath(std::move(organizationSlug))                                 \
        {}                                                                                         \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
    };

HALVANE_PLAIN_ORGANIZATION_PATH(OrganizationOverviewPath)
HALVANE_PLAIN_ORGANIZATION_PATH(OrganizationMembersPath)
HALVANE_PLAIN_ORGANIZATION_PATH(OrganizationTeamsPath)
HALVANE_PLAIN_ORGANIZATION_PATH(OrganizationFleetPath)

#undef HALVANE_PLAIN_ORGANIZATION_PATH

// Organization lists that keep their list page's query.
#define HALVANE_QUERY_ORGANIZATION_PATH(Name)                                                      \
    class Name final : public OrganizationContentPath                                              \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        explicit Name(QString organizationSlug,                                                    \
                      std::optional<QueryMap> queryParams = std::nullopt)                          \
            : OrganizationContentPath(std::move(organizationSlug)),                                \
              m_queryParams(std::move(queryParams))                                                \
        {}                                                                                         \
        [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; } \
        [[nodiscard]] Name copyWith(std::optional<QueryMap> queryParams) const                     \
        {                                                                                          \
            return Name(organizationSlug(), std::move(queryParams));                               \
        }                                                                                          \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
        [[nodiscard]] QVariantList props() const override                                          \
        {                                                                                          \
            return OrganizationContentPath::props() << optionalQueryMapVariant(m_queryParams);     \
        }                                                                                          \
                                                                                                   \
    private:                                                                                       \
        std::optional<QueryMap> m_queryParams;                                                     \
    };

HALVANE_QUERY_ORGANIZATION_PATH(OrganizationDatasetsPath)
HALVANE_QUERY_ORGANIZATION_PATH(OrganizationProjectsPath)
HALVANE_QUERY_ORGANIZATION_PATH(OrganizationSlicesPath)

#undef HALVANE_QUERY_ORGANIZATION_PATH

class OrganizationSettingsPath final : public OrganizationContentPath
{
    HALVANE_ROUTE_PATH(OrganizationSettingsPath)
public:
    OrganizationSettingsPath(QString organizationSlug, OrgSettingsTab tab)
        : OrganizationContentPath(std::move(organizationSlug)), m_tab(tab)
    {}
    [[nodiscard]] OrgSettingsTab tab() const { return m_tab; }
    [[nodiscard]] QString fullUrl() const override
    {
        return orgContentUrl() + QStringLiteral("/settings?tab=") + orgSettingsTabName(m_tab);
    }
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Organization Settings");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        QJsonObject props = analyticsProps();
        props.insert(QStringLiteral("tab"), orgSettingsTabName(m_tab));
        return {QStringLiteral("Organization Settings"), props};
    }
    [[nodiscard]] QVariantList props() const override
    {
        return OrganizationContentPath::props() << static_cast<int>(m_tab);
    }

private:
    OrgSettingsTab m_tab;
};

class OrganizationTeamDetailPath final : public OrganizationContentPath
{
    HALVANE_ROUTE_PATH(OrganizationTeamDetailPath)
public:
    OrganizationTeamDetailPath(QString organizationSlug, QString teamUid)
        : OrganizationContentPath(std::move(organizationSlug)), m_teamUid(std::move(teamUid))
    {}
    [[nodiscard]] const QString &teamUid() const { return m_teamUid; }
    [[nodiscard]] QString fullUrl() const override
    {
        return orgContentUrl() + QStringLiteral("/teams/") + m_teamUid;
    }
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Team Detail"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return infoWithProps(QStringLiteral("Team Detail"));
    }
    [[nodiscard]] QVariantList props() const override
    {
        return OrganizationContentPath::props() << m_teamUid;
    }

private:
    QString m_teamUid;
};

// A section of the organization settings, addressed under "/org/".
class OrgSettingsPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(OrgSettingsPath)
public:
    OrgSettingsPath(QString organizationSlug, OrgSettingsMenuId section)
        : m_organizationSlug(std::move(organizationSlug)), m_section(section)
    {}
    [[nodiscard]] const QString &organizationSlug() const { return m_organizationSlug; }
    [[nodiscard]] OrgSettingsMenuId section() const { return m_section; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Organization Settings");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), m_organizationSlug, static_cast<int>(m_section)};
    }

private:
    QString m_organizationSlug;
    OrgSettingsMenuId m_section;
};

class InvitationAcceptPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(InvitationAcceptPath)
public:
    explicit InvitationAcceptPath(QString invitationKey) : m_invitationKey(std::move(invitationKey))
    {}
    [[nodiscard]] const QString &invitationKey() const { return m_invitationKey; }
    [[nodiscard]] QString fullUrl() const override
    {
        return QStringLiteral("/organizations/invitations/") + m_invitationKey +
               QStringLiteral("/accept");
    }
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Accept Invitation");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Accept Invitation"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_invitationKey}; }

private:
    QString m_invitationKey;
};

} // namespace halvane
