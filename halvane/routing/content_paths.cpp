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

QJsonObject ProjectsContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("projectId"), m_projectId);
    return props;
}

QJsonObject DraftProjectsContentPath::analyticsProps() const
{
    QJsonObject props = ProfileContentPath::analyticsProps();
    props.insert(QStringLiteral("draftProjectName"), m_draftProjectName);
    return props;
}

QJsonObject OrganizationContentPath::analyticsProps() const
{
    return {{QStringLiteral("organizationSlug"), m_organizationSlug}};
}

} // namespace halvane
