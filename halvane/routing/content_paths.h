#pragma once

#include "halvane/routing/profile_path.h"

#include <QJsonObject>

namespace halvane {

// A page under an owner's profile.
class ProfileContentPath : public RoutePath
{
public:
    [[nodiscard]] const ProfilePath &profilePath() const { return m_profilePath; }
    // {"profileName": handle}
    [[nodiscard]] virtual QJsonObject analyticsProps() const;
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), m_profilePath.asVariant()};
    }

protected:
    explicit ProfileContentPath(ProfilePath profilePath) : m_profilePath(std::move(profilePath)) {}

    [[nodiscard]] QString profileUrl() const { return m_profilePath.profileUrl(); }
    [[nodiscard]] QString displayName() const { return m_profilePath.displayName(); }
    // The analytics info with `name` and the class's analytics properties.
    [[nodiscard]] PageSessionTrackerScreenInfo infoWithProps(const QString &name) const
    {
        return {name, analyticsProps()};
    }

private:
    ProfilePath m_profilePath;
};

// A page of one dataset of the owner.
class DatasetContentPath : public ProfileContentPath
{
public:
    [[nodiscard]] const QString &datasetSlug() const { return m_datasetSlug; }
    [[nodiscard]] QJsonObject analyticsProps() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << m_datasetSlug;
    }
    // Profile URL, "/datasets/" and the slug.
    [[nodiscard]] QString datasetContentUrl() const;

protected:
    DatasetContentPath(ProfilePath profilePath, QString datasetSlug)
        : ProfileContentPath(std::move(profilePath)), m_datasetSlug(std::move(datasetSlug))
    {}
    // A detail title: the first six characters of `uid`, " · " and the dataset slug.
    [[nodiscard]] QString shortUidTitle(const QString &uid) const;

private:
    QString m_datasetSlug;
};

// A page of one slice of the owner.
class SliceContentPath : public ProfileContentPath
{
public:
    [[nodiscard]] const QString &sliceSlug() const { return m_sliceSlug; }
    [[nodiscard]] QJsonObject analyticsProps() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << m_sliceSlug;
    }

protected:
    SliceContentPath(ProfilePath profilePath, QString sliceSlug)
        : ProfileContentPath(std::move(profilePath)), m_sliceSlug(std::move(sliceSlug))
    {}

private:
    QString m_sliceSlug;
};

// A page of one project of the owner.
class ProjectsContentPath : public ProfileContentPath
{
public:
    [[nodiscard]] const QString &projectId() const { return m_projectId; }
    [[nodiscard]] QJsonObject analyticsProps() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << m_projectId;
    }

protected:
    ProjectsContentPath(ProfilePath profilePath, QString projectId)
        : ProfileContentPath(std::move(profilePath)), m_projectId(std::move(projectId))
    {}

private:
    QString m_projectId;
};

// A page of one draft project of the owner.
class DraftProjectsContentPath : public ProfileContentPath
{
public:
    [[nodiscard]] const QString &draftProjectName() const { return m_draftProjectName; }
    [[nodiscard]] QJsonObject analyticsProps() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return ProfileContentPath::props() << m_draftProjectName;
    }

protected:
    DraftProjectsContentPath(ProfilePath profilePath, QString draftProjectName)
        : ProfileContentPath(std::move(profilePath)),
          m_draftProjectName(std::move(draftProjectName))
    {}

private:
    QString m_draftProjectName;
};

// A page of one organization, addressed by its slug alone.
class OrganizationContentPath : public RoutePath
{
public:
    [[nodiscard]] const QString &organizationSlug() const { return m_organizationSlug; }
    // {"organizationSlug": slug}
    [[nodiscard]] virtual QJsonObject analyticsProps() const;
    [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_organizationSlug}; }

protected:
    explicit OrganizationContentPath(QString organizationSlug)
        : m_organizationSlug(std::move(organizationSlug))
    {}

private:
    QString m_organizationSlug;
};

} // namespace halvane
