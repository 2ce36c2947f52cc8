#include "halvane/routing/profile_paths.h"

#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "halvane/routing/uri_codec.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace halvane {

namespace {

using uri_codec::buildUri;

const QString kProfilePathsDot = QStringLiteral(" · ");

std::optional<QueryMap> nonEmptyProfileQuery(const std::optional<QueryMap> &held)
{
    if (!held || held->isEmpty())
        return std::nullopt;
    return held;
}

QString uuidText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

} // namespace

// ProjectsPath

QString ProjectsPath::fullUrl() const
{
    return buildUri(profileUrl() + QStringLiteral("/projects"),
                    nonEmptyProfileQuery(m_queryParams));
}

QString ProjectsPath::screenName() const
{
    return QStringLiteral("Projects · ") + displayName();
}

PageSessionTrackerScreenInfo ProjectsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Projects"));
}

std::optional<QString> ProjectsPath::globalKeyText() const
{
    return QStringLiteral("Projects: ") + profileUrl();
}

// ProjectsAddPath

ProjectsAddPath ProjectsAddPath::parseQuery(const ProfilePath &profile, const QueryMap &query)
{
    const QueryValue *value = query.find(QStringLiteral("pl"));
    const QString *text = value ? std::get_if<QString>(value) : nullptr;
    if (!text)
        return ProjectsAddPath(profile);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ProjectsAddPath(profile);
    return ProjectsAddPath(profile, document.object());
}

QString ProjectsAddPath::fullUrl() const
{
    QueryMap query;
    if (m_productionLine)
        query.set(
            QStringLiteral("pl"),
            QString::fromUtf8(QJsonDocument(*m_productionLine).toJson(QJsonDocument::Compact)));
    return buildUri(profileUrl() + QStringLiteral("/projects/add"), query);
}

QString ProjectsAddPath::screenName() const
{
    return QStringLiteral("Add Project · ") + displayName();
}

PageSessionTrackerScreenInfo ProjectsAddPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Add project"));
}

QVariantList ProjectsAddPath::props() const
{
    return ProfileContentPath::props()
           << (m_productionLine ? QVariant(m_productionLine->toVariantMap()) : QVariant());
}

// Project pages

#define HALVANE_DEFINE_PROJECT_PATH(Name, suffix, titleExpr, analyticsName)                        \
    QString Name::fullUrl() const                                                                  \
    {                                                                                              \
        return projectUrl() + QStringLiteral(suffix);                                              \
    }                                                                                              \
    QString Name::screenName() const                                                               \
    {                                                                                              \
        return titleExpr;                                                                          \
    }                                                                                              \
    PageSessionTrackerScreenInfo Name::screenInfoForAnalytics() const                              \
    {                                                                                              \
        return infoWithProps(QStringLiteral(analyticsName));                                       \
    }

HALVANE_DEFINE_PROJECT_PATH(ProjectsOverviewPath, "",
                            displayName() + QLatin1Char('/') + projectId(), "Project Overview")
HALVANE_DEFINE_PROJECT_PATH(ProjectsPublishedViewPath, "/view",
                            QStringLiteral("Published View · ") + displayName() + QLatin1Char('/') +
                                projectId(),
                            "Project Published View")
HALVANE_DEFINE_PROJECT_PATH(ProjectsIssuesPath, "/issues",
                            QStringLiteral("Issues · ") + displayName() + QLatin1Char('/') +
                                projectId(),
                            "Project Issues")
HALVANE_DEFINE_PROJECT_PATH(ProjectsBillingPath, "/budget",
                            QStringLiteral("Budget · ") + displayName() + QLatin1Char('/') +
                                projectId(),
                            "Project Billing")

#undef HALVANE_DEFINE_PROJECT_PATH

QString ProjectsSettingsPath::fullUrl() const
{
    return projectUrl() + QStringLiteral("/settings?section=") +
           projectSettingsMenuIdToString(m_section);
}

QString ProjectsSettingsPath::screenName() const
{
    return QStringLiteral("Settings · ") + displayName() + QLatin1Char('/') + projectId();
}

PageSessionTrackerScreenInfo ProjectsSettingsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Project Settings"));
}

// Draft pages

#define HALVANE_DEFINE_DRAFT_PATH(Name, suffix, lead, analyticsName)                               \
    QString Name::fullUrl() const                                                                  \
    {                                                                                              \
        return draftUrl() + QStringLiteral(suffix);                                                \
    }                                                                                              \
    QString Name::screenName() const                                                               \
    {                                                                                              \
        return draftTitle(QStringLiteral(lead));                                                   \
    }                                                                                              \
    PageSessionTrackerScreenInfo Name::screenInfoForAnalytics() const                              \
    {                                                                                              \
        return infoWithProps(QStringLiteral(analyticsName));                                       \
    }

HALVANE_DEFINE_DRAFT_PATH(ProjectsDraftOverviewPath, "", "Draft · ", "Project Draft Overview")
HALVANE_DEFINE_DRAFT_PATH(ProjectsDraftBillingPath, "/billing", "Draft Billing · ",
                          "Project Draft Billing")
HALVANE_DEFINE_DRAFT_PATH(ProjectsDraftEditPath, "/edit", "Edit Draft · ", "Project Draft Edit")

#undef HALVANE_DEFINE_DRAFT_PATH

QString ProjectsDraftSettingsPath::fullUrl() const
{
    return draftUrl() + QStringLiteral("/settings?section=") +
           projectSettingsMenuIdToString(m_section);
}

QString ProjectsDraftSettingsPath::screenName() const
{
    return draftTitle(QStringLiteral("Draft Settings · "));
}

PageSessionTrackerScreenInfo ProjectsDraftSettingsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Project Draft Settings"));
}

// Slices

QString SlicesPath::fullUrl() const
{
    return buildUri(profileUrl() + QStringLiteral("/slices"), nonEmptyProfileQuery(m_queryParams));
}

QString SlicesPath::screenName() const
{
    return QStringLiteral("Slices · ") + displayName();
}

PageSessionTrackerScreenInfo SlicesPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Slices"));
}

std::optional<QString> SlicesPath::globalKeyText() const
{
    return QStringLiteral("SlicesPath: ") + profileUrl();
}

QString SliceOverviewPath::screenName() const
{
    return QStringLiteral("Slice ") + sliceSlug() + kProfilePathsDot + displayName();
}

PageSessionTrackerScreenInfo SliceOverviewPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Slice Overview"));
}

QString SliceItemsPath::fullUrl() const
{
    return buildUri(url(), nonEmptyProfileQuery(m_queryParams));
}

QString SliceItemsPath::screenName() const
{
    return QStringLiteral("Items · Slice ") + sliceSlug() + kProfilePathsDot + displayName();
}

PageSessionTrackerScreenInfo SliceItemsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Slice Items"));
}

std::optional<QString> SliceItemsPath::globalKeyText() const
{
    return QStringLiteral("Slice Items: ") + sliceContentUrl();
}

QString SliceItemDetailsPath::url() const
{
    return sliceContentUrl() + QStringLiteral("/items/") + uuidText(m_sliceItemUid);
}

QString SliceItemDetailsPath::fullUrl() const
{
    QueryMap query;
    if (m_annotationUids)
        query.set(QStringLiteral("annotationUids"), m_annotationUids->join(QLatin1Char(',')));
    if (m_viewport)
        query.set(QStringLiteral("viewport"),
                  RectQueryParamSerializer::toQueryParamValueString(*m_viewport));
    return buildUri(url(), query);
}

QString SliceItemDetailsPath::screenName() const
{
    return QStringLiteral("Item ") + uuidText(m_sliceItemUid) + QStringLiteral(" · Slice ") +
           sliceSlug() + kProfilePathsDot + displayName();
}

PageSessionTrackerScreenInfo SliceItemDetailsPath::screenInfoForAnalytics() const
{
    QJsonObject props = analyticsProps();
    props.insert(QStringLiteral("sliceItemUid"), uuidText(m_sliceItemUid));
    return {QStringLiteral("Slice Item Details"), props};
}

QVariantList SliceItemDetailsPath::props() const
{
    return SliceContentPath::props() << m_sliceItemUid << optionalVariant(m_annotationUids);
}

std::optional<QString> SliceItemDetailsPath::globalKeyText() const
{
    return QStringLiteral("Slice Item Details: ") + displayName() + QStringLiteral(" -> ") +
           sliceSlug() + QStringLiteral(" -> ") + uuidText(m_sliceItemUid);
}

// TaskHistoryPath

QString TaskHistoryPath::fullUrl() const
{
    QueryMap query;
    if (m_status)
        query.set(QStringLiteral("status"), *m_status);
    if (m_view)
        query.set(QStringLiteral("view"), *m_view);
    return buildUri(profileUrl() + QStringLiteral("/task-history"),
                    query.isEmpty() ? std::nullopt : std::optional<QueryMap>(query));
}

QString TaskHistoryPath::screenName() const
{
    return QStringLiteral("Task History · ") + displayName();
}

PageSessionTrackerScreenInfo TaskHistoryPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Task History"));
}

std::optional<QString> TaskHistoryPath::globalKeyText() const
{
    return QStringLiteral("TaskHistoryPath: ") + profileUrl();
}

// Plain profile pages

#define HALVANE_DEFINE_PROFILE_PATH(Name, suffix, titleExpr, analyticsName)                        \
    QString Name::fullUrl() const                                                                  \
    {                                                                                              \
        return profileUrl() + QStringLiteral(suffix);                                              \
    }                                                                                              \
    QString Name::screenName() const                                                               \
    {                                                                                              \
        return titleExpr;                                                                          \
    }                                                                                              \
    PageSessionTrackerScreenInfo Name::screenInfoForAnalytics() const                              \
    {                                                                                              \
        return infoWithProps(QStringLiteral(analyticsName));                                       \
    }

HALVANE_DEFINE_PROFILE_PATH(OrganizationsPath, "/organizations",
                            QStringLiteral("Organizations · ") + displayName(), "Organizations")
HALVANE_DEFINE_PROFILE_PATH(ExportsPath, "/exports", QStringLiteral("Exports · ") + displayName(),
                            "Exports")
HALVANE_DEFINE_PROFILE_PATH(ModelsPath, "/models", QStringLiteral("Models · ") + displayName(),
                            "Models")
HALVANE_DEFINE_PROFILE_PATH(LearningHistoryPath, "/learning-history",
                            QStringLiteral("Learning History · ") + displayName(),
                            "Learning History")
HALVANE_DEFINE_PROFILE_PATH(CoworkerPayoutsPath, "/payouts",
                            QStringLiteral("Payouts · ") + displayName(), "Coworker Payouts")
HALVANE_DEFINE_PROFILE_PATH(CoworkerWalletPath, "/wallet",
                            QStringLiteral("Wallet · ") + displayName(), "Coworker Wallet")
HALVANE_DEFINE_PROFILE_PATH(HelpCenterPath, "/help-center", QStringLiteral("Help Center"),
                            "Help Center")
HALVANE_DEFINE_PROFILE_PATH(ImageTo3DPath, "/image-to-3d", QStringLiteral("Image to 3D"),
                            "Image to 3D")

#undef HALVANE_DEFINE_PROFILE_PATH

std::optional<QString> OrganizationsPath::globalKeyText() const
{
    return QStringLiteral("OrganizationsPath: ") + profileUrl();
}
std::optional<QString> ExportsPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> ModelsPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> LearningHistoryPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> CoworkerPayoutsPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> CoworkerWalletPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> HelpCenterPath::globalKeyText() const
{
    return std::nullopt;
}
std::optional<QString> ImageTo3DPath::globalKeyText() const
{
    return std::nullopt;
}

// Keyed profile pages

QString HelpCenterTopicPath::fullUrl() const
{
    return profileUrl() + QStringLiteral("/help-center/topic/") + m_value;
}
QString HelpCenterTopicPath::screenName() const
{
    return QStringLiteral("Help Center Topic");
}
PageSessionTrackerScreenInfo HelpCenterTopicPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Help Center Topic"));
}

QString HelpCenterArticlePath::fullUrl() const
{
    return profileUrl() + QStringLiteral("/help-center/article/") + m_value;
}
QString HelpCenterArticlePath::screenName() const
{
    return QStringLiteral("Help Center Article");
}
PageSessionTrackerScreenInfo HelpCenterArticlePath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Help Center Article"));
}

QString ImageTo3DJobDetailPath::fullUrl() const
{
    return profileUrl() + QStringLiteral("/image-to-3d/") + m_value;
}
QString ImageTo3DJobDetailPath::screenName() const
{
    return QStringLiteral("Image to 3D Job");
}
PageSessionTrackerScreenInfo ImageTo3DJobDetailPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Image to 3D Job"));
}

} // namespace halvane
