#include "halvane/routing/content_paths.h"

namespace halvane {

QJsonObject ProfileContentPath::analyticsProps() const
{
    return {{QStringLiteral("profileName"), m_profilePath.handle()}};
}

QJsonObject DatasetContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("datasetSlug"), m_datasetSlug);
    return props;
}

QString DatasetContentPath::datasetContentUrl() const
{
    return profileUrl() + QStringLiteral("/datasets/") + m_datasetSlug;
}

QString DatasetContentPath::shortUidTitle(const QString &uid) const
{
    return uid.left(6) + QStringLiteral(" · ") + m_datasetSlug;
}

QJsonObject SliceContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("sliceSlug"), m_sliceSlug);
    return props;
}

QString SliceContentPath::sliceContentUrl() const
{
    return profileUrl() + QStringLiteral("/slices/") + m_sliceSlug;
}

QJsonObject ProjectsContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("projectId"), m_projectId);
    return props;
}

QString ProjectsContentPath::projectUrl() const
{
    return profileUrl() + QStringLiteral("/projects/") + m_projectId;
}

QJsonObject DraftProjectsContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("draftProjectName"), m_draftProjectName);
    return props;
}

QString DraftProjectsContentPath::draftUrl() const
{
    return profileUrl() + QStringLiteral("/projects-draft/") + m_draftProjectName;
}

QString DraftProjectsContentPath::draftTitle(const QString &lead) const
{
    return lead + m_draftProjectName + QStringLiteral(" · ") + displayName();
}

QJsonObject OrganizationContentPath::analyticsProps() const
{
    return {{QStringLiteral("organizationSlug"), m_organizationSlug}};
}

} // namespace halvane
