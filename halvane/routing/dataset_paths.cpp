#include "halvane/routing/dataset_paths.h"

#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/routing/uri_codec.h"

#include <cmath>
#include <stdexcept>

namespace halvane {

namespace {

using uri_codec::buildUri;

const QString kDatasetPathsDot = QStringLiteral(" · ");
const QString kArrow = QStringLiteral(" -> ");

// The held map with `projectId` set, left out when it ends up empty.
std::optional<QueryMap> withProjectId(const std::optional<QueryMap> &held,
                                      const std::optional<QString> &projectId)
{
    QueryMap map = held.value_or(QueryMap{});
    if (projectId)
        map.set(QStringLiteral("projectId"), *projectId);
    if (map.isEmpty())
        return std::nullopt;
    return map;
}

// The held map with every value as its text, left out when none or empty.
std::optional<QueryMap> asTextQuery(const std::optional<QueryMap> &held)
{
    if (!held || held->isEmpty())
        return std::nullopt;
    QueryMap map;
    for (const auto &[key, value] : held->entries())
        map.set(key, queryValueText(value));
    return map;
}

std::optional<QueryMap> nonEmptyDatasetQuery(const std::optional<QueryMap> &held)
{
    if (!held || held->isEmpty())
        return std::nullopt;
    return held;
}

} // namespace

// DatasetsPath

QString DatasetsPath::fullUrl() const
{
    return buildUri(profileUrl() + QStringLiteral("/datasets"),
                    nonEmptyDatasetQuery(m_queryParams));
}

QString DatasetsPath::screenName() const
{
    return QStringLiteral("Datasets · ") + displayName();
}

PageSessionTrackerScreenInfo DatasetsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Datasets List"));
}

QVariantList DatasetsPath::props() const
{
    return ProfileContentPath::props() << optionalQueryMapVariant(m_queryParams);
}

std::optional<QString> DatasetsPath::globalKeyText() const
{
    return QStringLiteral("DatasetsPath: ") + profileUrl();
}

// DatasetAddPath

QString DatasetAddPath::fullUrl() const
{
    return profileUrl() + QStringLiteral("/datasets/add");
}

QString DatasetAddPath::screenName() const
{
    return QStringLiteral("Add Dataset · ") + displayName();
}

PageSessionTrackerScreenInfo DatasetAddPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Add Dataset"));
}

// DatasetOverviewPath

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

QString DatasetOverviewPath::screenName() const
{
    return displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetOverviewPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Dataset Overview"));
}

// DatasetItemsPath

QString DatasetItemsPath::url() const
{
    return datasetContentUrl() + QStringLiteral("/items");
}

QString DatasetItemsPath::fullUrl() const
{
    return buildUri(url(), withProjectId(m_queryParams, m_projectId));
}

QString DatasetItemsPath::screenName() const
{
    return QStringLiteral("Items · ") + displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetItemsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Dataset Items"));
}

QVariantList DatasetItemsPath::props() const
{
    return DatasetContentPath::props() << optionalQueryMapVariant(m_queryParams);
}

std::optional<QString> DatasetItemsPath::globalKeyText() const
{
    return QStringLiteral("Dataset Items: ") + displayName() + kArrow + datasetSlug();
}

// DatasetSequencesPath

QString DatasetSequencesPath::url() const
{
    return datasetContentUrl() + QStringLiteral("/sequences");
}

QString DatasetSequencesPath::fullUrl() const
{
    return buildUri(url(), withProjectId(m_queryParams, m_projectId));
}

QString DatasetSequencesPath::screenName() const
{
    return QStringLiteral("Sequences · ") + displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetSequencesPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Dataset Sequences"));
}

QVariantList DatasetSequencesPath::props() const
{
    return DatasetContentPath::props() << optionalQueryMapVariant(m_queryParams);
}

std::optional<QString> DatasetSequencesPath::globalKeyText() const
{
    return QStringLiteral("Dataset Sequences: ") + displayName() + kArrow + datasetSlug();
}

// DatasetItemDetailsPath

DatasetItemDetailsPath DatasetItemDetailsPath::copyWith(std::optional<QStringList> annotationUids,
                                                        NullableArg<QRectF> viewport,
                                                        NullableArg<QString> colorMode,
                                                        NullableArg<QString> videoLayout,
                                                        NullableArg<QString> videoTimestamp,
                                                        NullableArg<QString> videoZoom) const
{
    DatasetItemDetailsParams params = m_params;
    if (annotationUids)
        params.annotationUids = std::move(annotationUids);
    if (viewport)
        params.viewport = viewport->value;
    if (colorMode)
        params.colorMode = colorMode->value;
    if (videoLayout)
        params.videoLayout = videoLayout->value;
    if (videoTimestamp)
        params.t = videoTimestamp->value;
    if (videoZoom)
        params.videoZoom = videoZoom->value;
    return {profilePath(), datasetSlug(), m_itemUid, std::move(params)};
}

std::optional<std::chrono::microseconds>
DatasetItemDetailsPath::parseVideoTimestamp(const QString &text)
{
    if (!text.contains(QLatin1Char(':')))
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const qint64 minutes = parts.at(0).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const QStringList secondParts = parts.at(1).split(QLatin1Char('.'));
    const qint64 seconds = secondParts.at(0).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 millis = 0;
    if (secondParts.size() > 1) {
        QString fraction = secondParts.at(1);
        while (fraction.size() < 3)
            fraction += QLatin1Char('0');
        millis = fraction.left(3).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Values beyond about a century of minutes cannot be a video position; refuse them before
    // the multiplication overflows.
    constexpr qint64 kLimit = qint64(1) << 40;
    if (std::llabs(minutes) > kLimit || std::llabs(seconds) > kLimit)
        return std::nullopt;
    using namespace std::chrono;
    return duration_cast<microseconds>(minutes * 60s + seconds * 1s + millis * 1ms);
}

std::optional<std::chrono::microseconds>
DatasetItemDetailsPath::getVideoPosition(std::optional<std::chrono::microseconds> totalDuration,
                                         std::optional<qint64> totalFrames) const
{
    using namespace std::chrono;
    if (m_params.t) {
        const auto position = parseVideoTimestamp(*m_params.t);
        if (position && *position > microseconds::zero())
            return position;
    }
    if (m_params.videoFrame && totalFrames && totalDuration && *totalFrames > 0) {
        const qint64 totalMillis = totalDuration->count() / 1000;
        const double share =
            static_cast<double>(*m_params.videoFrame) / static_cast<double>(*totalFrames);
        return duration_cast<microseconds>(
            milliseconds(std::llround(static_cast<double>(totalMillis) * share)));
    }
    return std::nullopt;
}

QString DatasetItemDetailsPath::url() const
{
    return datasetContentUrl() + QStringLiteral("/items/") + m_itemUid;
}

QueryMap DatasetItemDetailsPath::queryMap() const
{
    QueryMap map;
    const auto put = [&map](const char *key, const std::optional<QString> &value) {
        if (value)
            map.set(QString::fromLatin1(key), *value);
    };
    put("projectId", m_params.projectId);
    if (m_params.annotationUids)
        map.set(QStringLiteral("annotationUids"), m_params.annotationUids->join(QLatin1Char(',')));
    if (m_params.viewport)
        map.set(QStringLiteral("viewport"),
                RectQueryParamSerializer::toQueryParamValueString(*m_params.viewport));
    put("filter", m_params.filter);
    put("search", m_params.search);
    if (m_params.page)
        map.set(QStringLiteral("page"), QString::number(*m_params.page));
    put("colorMode", m_params.colorMode);
    if (m_params.splitterMode)
        map.set(QStringLiteral("splitterMode"), windowSplitterModeName(*m_params.splitterMode));
    if (m_params.showSensor)
        map.set(kShowSensorKey, *m_params.showSensor);
    put("realtedItemUid", m_params.realtedItemUid);
    put("videoLayout", m_params.videoLayout);
    put("t", m_params.t);
    put("videoZoom", m_params.videoZoom);
    return map;
}

QJsonObject DatasetItemDetailsPath::analyticsProps() const
{
    QJsonObject props = DatasetContentPath::analyticsProps();
    props.insert(QStringLiteral("itemId"), m_itemUid);
    return props;
}

QString DatasetItemDetailsPath::fullUrl() const
{
    return buildUri(url(), queryMap());
}

QString DatasetItemDetailsPath::screenName() const
{
    return shortUidTitle(m_itemUid);
}

PageSessionTrackerScreenInfo DatasetItemDetailsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Item Details"));
}

QVariantList DatasetItemDetailsPath::props() const
{
    return DatasetContentPath::props() << m_itemUid;
}

std::optional<QString> DatasetItemDetailsPath::globalKeyText() const
{
    return QStringLiteral("Dataset Item Details: ") + displayName() + kArrow + datasetSlug() +
           kArrow + m_itemUid;
}

// DatasetSequenceDetailPath

DatasetSequenceDetailPath::DatasetSequenceDetailPath(
    ProfilePath profile, QString datasetSlug, QString sequenceUid,
    std::optional<DatasetSequenceQueryParams> sequenceQueryParams)
    : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
      m_sequenceUid(std::move(sequenceUid)), m_sequenceQueryParams(std::move(sequenceQueryParams)),
      m_chunkBox(
          DatasetSequenceQueryParamsUtils::parseChunkBoxFromQueryParams(m_sequenceQueryParams))
{}

PageSessionTrackerScreenInfo DatasetSequenceDetailPath::buildScreenInfoForAnalytics(
    std::optional<DatasetSequenceDetailPageMode> pageMode) const
{
    if (!pageMode)
        pageMode = DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
            m_sequenceQueryParams.value_or(DatasetSequenceQueryParams{}));
    QJsonObject props = analyticsProps();
    props.insert(QStringLiteral("sequenceUid"), m_sequenceUid);
    props.insert(QStringLiteral("pageMode"),
                 pageMode ? datasetSequenceDetailPageModeName(*pageMode) : QString());
    return {QStringLiteral("Sequence Details"), props};
}

QString DatasetSequenceDetailPath::fullUrl() const
{
    const QString path = datasetContentUrl() + QStringLiteral("/sequences/") + m_sequenceUid;
    if (!m_sequenceQueryParams)
        return buildUri(path, std::nullopt);
    const auto query =
        DatasetSequenceQueryParamsExtension::asUriQueryParameters(*m_sequenceQueryParams);
    if (!query)
        return buildUri(path, std::nullopt);
    QueryMap map;
    for (const auto &[key, value] : *query)
        map.set(key, value);
    return buildUri(path, map);
}

std::optional<QString> DatasetSequenceDetailPath::globalKeyText() const
{
    return QStringLiteral("Dataset Sequence Details: ") + profileUrl() + kArrow + datasetSlug() +
           kArrow + m_sequenceUid;
}

// DatasetMcapEpisodesPath

QString DatasetMcapEpisodesPath::fullUrl() const
{
    return buildUri(datasetContentUrl() + QStringLiteral("/mcap-episodes"),
                    asTextQuery(m_queryParams));
}

QString DatasetMcapEpisodesPath::screenName() const
{
    return QStringLiteral("MCAP Episodes · ") + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetMcapEpisodesPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("MCAP Episodes"));
}

std::optional<QString> DatasetMcapEpisodesPath::globalKeyText() const
{
    return QStringLiteral("MCAP Episodes: ") + displayName() + kArrow + datasetSlug();
}

// DatasetMcapEpisodeDetailPath

QString DatasetMcapEpisodeDetailPath::fullUrl() const
{
    QueryMap query;
    if (m_layout)
        query.set(QStringLiteral("layout"), *m_layout);
    return buildUri(datasetContentUrl() + QStringLiteral("/mcap-episodes/") + m_episodeUid, query);
}

PageSessionTrackerScreenInfo DatasetMcapEpisodeDetailPath::screenInfoForAnalytics() const
{
    QJsonObject props = analyticsProps();
    props.insert(QStringLiteral("episodeUid"), m_episodeUid);
    return {QStringLiteral("MCAP Episode Viewer"), props};
}

std::optional<QString> DatasetMcapEpisodeDetailPath::globalKeyText() const
{
    return QStringLiteral("MCAP Episode: ") + profileUrl() + kArrow + datasetSlug() + kArrow +
           m_episodeUid;
}

// DatasetSplatEpisodesPath and DatasetSplatEpisodeDetailPath

QString DatasetSplatEpisodesPath::fullUrl() const
{
    return datasetContentUrl() + QStringLiteral("/splat-episodes");
}

QString DatasetSplatEpisodesPath::screenName() const
{
    return QStringLiteral("Splat Episodes · ") + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetSplatEpisodesPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Splat Episodes"));
}

std::optional<QString> DatasetSplatEpisodesPath::globalKeyText() const
{
    return QStringLiteral("Splat Episodes: ") + displayName() + kArrow + datasetSlug();
}

QString DatasetSplatEpisodeDetailPath::fullUrl() const
{
    return datasetContentUrl() + QStringLiteral("/splat-episodes/") + m_episodeUid;
}

PageSessionTrackerScreenInfo DatasetSplatEpisodeDetailPath::screenInfoForAnalytics() const
{
    QJsonObject props = analyticsProps();
    props.insert(QStringLiteral("episodeUid"), m_episodeUid);
    return {QStringLiteral("Splat Episode Viewer"), props};
}

std::optional<QString> DatasetSplatEpisodeDetailPath::globalKeyText() const
{
    return QStringLiteral("Splat Episode: ") + profileUrl() + kArrow + datasetSlug() + kArrow +
           m_episodeUid;
}

// Plain dataset pages

#define HALVANE_DEFINE_PLAIN_DATASET_PATH(Name, suffix, lead, analyticsName, withSlug)             \
    QString Name::fullUrl() const                                                                  \
    {                                                                                              \
        return datasetContentUrl() + QStringLiteral(suffix);                                       \
    }                                                                                              \
    QString Name::screenName() const                                                               \
    {                                                                                              \
        return QStringLiteral(lead) + displayName() +                                              \
               (withSlug ? QLatin1Char('/') + datasetSlug() : QString());                          \
    }                                                                                              \
    PageSessionTrackerScreenInfo Name::screenInfoForAnalytics() const                              \
    {                                                                                              \
        return infoWithProps(QStringLiteral(analyticsName));                                       \
    }

HALVANE_DEFINE_PLAIN_DATASET_PATH(DatasetLabelsPath, "/labels", "Labels · ", "Dataset Labels", true)
HALVANE_DEFINE_PLAIN_DATASET_PATH(DatasetEmbeddingsPath, "/embeddings", "Embeddings · ",
                                  "Dataset Embeddings", true)
HALVANE_DEFINE_PLAIN_DATASET_PATH(DatasetVersionsPath, "/versions", "Versions · ",
                                  "Dataset Versions", true)
HALVANE_DEFINE_PLAIN_DATASET_PATH(DatasetConnectedProjectsPath, "/projects", "Projects · ",
                                  "Dataset Projects", true)
HALVANE_DEFINE_PLAIN_DATASET_PATH(DatasetMetricsPath, "/metrics", "Metrics · ", "Dataset Metrics",
                                  true)
HALVANE_DEFINE_PLAIN_DATASET_PATH(AnnotationReportListPath, "/annotation-reports",
                                  "Annotation Reports · ", "Annotation Reports", false)

#undef HALVANE_DEFINE_PLAIN_DATASET_PATH

// Capture submissions

QString DatasetCaptureSubmissionsPath::fullUrl() const
{
    return datasetContentUrl() + QStringLiteral("/capture-submissions");
}

QString DatasetCaptureSubmissionsPath::screenName() const
{
    return QStringLiteral("Captures · ") + displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetCaptureSubmissionsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Capture Submissions"));
}

std::optional<QString> DatasetCaptureSubmissionsPath::globalKeyText() const
{
    return QStringLiteral("DatasetCaptureSubmissions: ") + displayName() + kArrow + datasetSlug();
}

QString DatasetCaptureSubmissionDetailPath::fullUrl() const
{
    return datasetContentUrl() + QStringLiteral("/capture-submissions/") + m_submissionUid;
}

PageSessionTrackerScreenInfo DatasetCaptureSubmissionDetailPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Capture Submission Detail"));
}

std::optional<QString> DatasetCaptureSubmissionDetailPath::globalKeyText() const
{
    return QStringLiteral("DatasetCaptureSubmissionDetail: ") + displayName() + kArrow +
           datasetSlug() + kArrow + m_submissionUid;
}

// DatasetSettingsPath

QString DatasetSettingsPath::fullUrl() const
{
    return datasetContentUrl() + QStringLiteral("/settings?section=") +
           datasetSettingsMenuIdToString(m_section);
}

QString DatasetSettingsPath::screenName() const
{
    return QStringLiteral("Settings · ") + displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetSettingsPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Dataset Settings"));
}

// DatasetIssuesPath

QString DatasetIssuesPath::fullUrl() const
{
    return buildUri(datasetContentUrl() + QStringLiteral("/issues"), asTextQuery(m_queryParams));
}

QString DatasetIssuesPath::screenName() const
{
    return QStringLiteral("Issues · ") + displayName() + QLatin1Char('/') + datasetSlug();
}

PageSessionTrackerScreenInfo DatasetIssuesPath::screenInfoForAnalytics() const
{
    return infoWithProps(QStringLiteral("Dataset Issues"));
}

std::optional<QString> DatasetIssuesPath::globalKeyText() const
{
    return QStringLiteral("Dataset Issues: ") + displayName() + kArrow + datasetSlug();
}

// DatasetsPublicPath

QString DatasetsPublicPath::fullUrl() const
{
    return buildUri(QStringLiteral("/datasets/"), nonEmptyDatasetQuery(m_queryParams));
}

} // namespace halvane
