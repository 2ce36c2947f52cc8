#pragma once

#include "halvane/routing/content_paths.h"
#include "halvane/routing/query_map.h"
#include "halvane/routing/route_param_enums.h"
#include "kestrum_core/async/async_resource.h"

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace halvane {

// A profile's project list; a key given several times holds the list of its values.
class ProjectsPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(ProjectsPath)
public:
    explicit ProjectsPath(ProfilePath profile, std::optional<QueryMap> queryParams = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] ProjectsPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return ProjectsPath(profilePath(), std::move(queryParams));
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << optionalQueryMapVariant(m_queryParams);
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

// The new-project wizard, optionally starting from a draft project graph. The graph is held
// in its draft JSON form, which is all the address needs.
class ProjectsAddPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(ProjectsAddPath)
public:
    explicit ProjectsAddPath(ProfilePath profile,
                             std::optional<QJsonObject> productionLine = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_productionLine(std::move(productionLine))
    {}
    // The graph of the "pl" value when it is a JSON object; nothing for anything else.
    [[nodiscard]] static ProjectsAddPath parseQuery(const ProfilePath &profile,
                                                    const QueryMap &query);
    [[nodiscard]] const std::optional<QJsonObject> &productionLine() const
    {
        return m_productionLine;
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

private:
    std::optional<QJsonObject> m_productionLine;
};

#define HALVANE_PLAIN_PROJECT_PATH(Name, Base)                                                     \
    class Name final : public Base                                                                 \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        Name(ProfilePath profile, QString key) : Base(std::move(profile), std::move(key)) {}       \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
    };

HALVANE_PLAIN_PROJECT_PATH(ProjectsOverviewPath, ProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsPublishedViewPath, ProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsIssuesPath, ProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsBillingPath, ProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsDraftOverviewPath, DraftProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsDraftBillingPath, DraftProjectsContentPath)
HALVANE_PLAIN_PROJECT_PATH(ProjectsDraftEditPath, DraftProjectsContentPath)

#undef HALVANE_PLAIN_PROJECT_PATH

class ProjectsSettingsPath final : public ProjectsContentPath
{
    HALVANE_ROUTE_PATH(ProjectsSettingsPath)
public:
    ProjectsSettingsPath(ProfilePath profile, QString projectId, ProjectSettingsMenuId section)
        : ProjectsContentPath(std::move(profile), std::move(projectId)), m_section(section)
    {}
    [[nodiscard]] ProjectSettingsMenuId section() const { return m_section; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProjectsContentPath::props() << static_cast<int>(m_section);
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override
    {
        return QStringLiteral("ProjectsSettingsPath::") + projectId();
    }

private:
    ProjectSettingsMenuId m_section;
};

// Only ever made with the share section.
class ProjectsDraftSettingsPath final : public DraftProjectsContentPath
{
    HALVANE_ROUTE_PATH(ProjectsDraftSettingsPath)
public:
    ProjectsDraftSettingsPath(ProfilePath profile, QString draftProjectName,
                              ProjectSettingsMenuId section = ProjectSettingsMenuId::share)
        : DraftProjectsContentPath(std::move(profile), std::move(draftProjectName)),
          m_section(section)
    {}
    [[nodiscard]] ProjectSettingsMenuId section() const { return m_section; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return DraftProjectsContentPath::props() << static_cast<int>(m_section);
    }

private:
    ProjectSettingsMenuId m_section;
};

class SlicesPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(SlicesPath)
public:
    explicit SlicesPath(ProfilePath profile, std::optional<QueryMap> queryParams = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] SlicesPath
    copyWith(std::optional<kestrum::core::Nullable<QueryMap>> queryParams) const
    {
        return SlicesPath(profilePath(), queryParams ? queryParams->value : m_queryParams);
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << optionalQueryMapVariant(m_queryParams);
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

class SliceOverviewPath final : public SliceContentPath
{
    HALVANE_ROUTE_PATH(SliceOverviewPath)
public:
    SliceOverviewPath(ProfilePath profile, QString sliceSlug)
        : SliceContentPath(std::move(profile), std::move(sliceSlug))
    {}
    [[nodiscard]] QString fullUrl() const override { return sliceContentUrl(); }
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
};

class SliceItemsPath final : public SliceContentPath
{
    HALVANE_ROUTE_PATH(SliceItemsPath)
public:
    SliceItemsPath(ProfilePath profile, QString sliceSlug,
                   std::optional<QueryMap> queryParams = std::nullopt)
        : SliceContentPath(std::move(profile), std::move(sliceSlug)),
          m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] SliceItemsPath
    copyWith(std::optional<kestrum::core::Nullable<QueryMap>> queryParams) const
    {
        return {profilePath(), sliceSlug(), queryParams ? queryParams->value : m_queryParams};
    }
    [[nodiscard]] QString url() const { return sliceContentUrl() + QStringLiteral("/items"); }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return SliceContentPath::props() << optionalQueryMapVariant(m_queryParams);
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

class SliceItemDetailsPath final : public SliceContentPath
{
    HALVANE_ROUTE_PATH(SliceItemDetailsPath)
public:
    SliceItemDetailsPath(ProfilePath profile, QString sliceSlug, QUuid sliceItemUid,
                         std::optional<QStringList> annotationUids = std::nullopt,
                         std::optional<QRectF> viewport = std::nullopt)
        : SliceContentPath(std::move(profile), std::move(sliceSlug)), m_sliceItemUid(sliceItemUid),
          m_annotationUids(std::move(annotationUids)), m_viewport(viewport)
    {}
    [[nodiscard]] const QUuid &sliceItemUid() const { return m_sliceItemUid; }
    [[nodiscard]] const std::optional<QStringList> &annotationUids() const
    {
        return m_annotationUids;
    }
    [[nodiscard]] const std::optional<QRectF> &viewport() const { return m_viewport; }
    [[nodiscard]] SliceItemDetailsPath
    copyWith(std::optional<kestrum::core::Nullable<QStringList>> annotationUids = std::nullopt,
             std::optional<kestrum::core::Nullable<QRectF>> viewport = std::nullopt) const
    {
        return {profilePath(), sliceSlug(), m_sliceItemUid,
                annotationUids ? annotationUids->value : m_annotationUids,
                viewport ? viewport->value : m_viewport};
    }
    [[nodiscard]] QString url() const;
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QUuid m_sliceItemUid;
    std::optional<QStringList> m_annotationUids;
    std::optional<QRectF> m_viewport;
};

class TaskHistoryPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(TaskHistoryPath)
public:
    explicit TaskHistoryPath(ProfilePath profile, std::optional<QString> status = std::nullopt,
                             std::optional<QString> view = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_status(std::move(status)),
          m_view(std::move(view))
    {}
    [[nodiscard]] const std::optional<QString> &status() const { return m_status; }
    [[nodiscard]] const std::optional<QString> &view() const { return m_view; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QString> m_status;
    std::optional<QString> m_view;
};

// Profile pages without parameters: a fixed suffix, a title and an analytics name.
#define HALVANE_PLAIN_PROFILE_PATH(Name)                                                           \
    class Name final : public ProfileContentPath                                                   \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        explicit Name(ProfilePath profile) : ProfileContentPath(std::move(profile)) {}             \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
                                                                                                   \
    protected:                                                                                     \
        [[nodiscard]] std::optional<QString> globalKeyText() const override;                       \
    };

HALVANE_PLAIN_PROFILE_PATH(OrganizationsPath)
HALVANE_PLAIN_PROFILE_PATH(ExportsPath)
HALVANE_PLAIN_PROFILE_PATH(ModelsPath)
HALVANE_PLAIN_PROFILE_PATH(LearningHistoryPath)
HALVANE_PLAIN_PROFILE_PATH(CoworkerPayoutsPath)
HALVANE_PLAIN_PROFILE_PATH(CoworkerWalletPath)
HALVANE_PLAIN_PROFILE_PATH(HelpCenterPath)
HALVANE_PLAIN_PROFILE_PATH(ImageTo3DPath)

#undef HALVANE_PLAIN_PROFILE_PATH

// Profile pages with one text key of their own (kept in the property list and sent to
// analytics under `keyName`).
#define HALVANE_KEYED_PROFILE_PATH(Name, field)                                                    \
    class Name final : public ProfileContentPath                                                   \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        Name(ProfilePath profile, QString value)                                                   \
            : ProfileContentPath(std::move(profile)), m_value(std::move(value))                    \
        {}                                                                                         \
        [[nodiscard]] const QString &field() const { return m_value; }                             \
        [[nodiscard]] QJsonObject analyticsProps() const override                                  \
        {                                                                                          \
            QJsonObject props = ProfileContentPath::analyticsProps();                              \
            props.insert(QStringLiteral(#field), m_value);                                         \
            return props;                                                                          \
        }                                                                                          \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
        [[nodiscard]] QVariantList props() const override                                          \
        {                                                                                          \
            return ProfileContentPath::props() << m_value;                                         \
        }                                                                                          \
                                                                                                   \
    private:                                                                                       \
        QString m_value;                                                                           \
    };

HALVANE_KEYED_PROFILE_PATH(HelpCenterTopicPath, categoryUid)
HALVANE_KEYED_PROFILE_PATH(HelpCenterArticlePath, articleUid)
HALVANE_KEYED_PROFILE_PATH(ImageTo3DJobDetailPath, jobUid)

#undef HALVANE_KEYED_PROFILE_PATH

} // namespace halvane
