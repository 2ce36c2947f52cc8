#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/routing/content_paths.h"
#include "halvane/routing/query_map.h"
#include "halvane/routing/route_param_enums.h"
#include "kestrum_common/lidar/box3.h"
#include "kestrum_core/async/async_resource.h"

#include <QRectF>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <optional>

namespace halvane {

template <typename T> using NullableArg = std::optional<kestrum::core::Nullable<T>>;

// A profile's dataset list, with the list page's query.
class DatasetsPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(DatasetsPath)
public:
    explicit DatasetsPath(ProfilePath profile, std::optional<QueryMap> queryParams = std::nullopt)
        : ProfileContentPath(std::move(profile)), m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] DatasetsPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return DatasetsPath(profilePath(), std::move(queryParams));
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

class DatasetAddPath final : public ProfileContentPath
{
    HALVANE_ROUTE_PATH(DatasetAddPath)
public:
    explicit DatasetAddPath(ProfilePath profile) : ProfileContentPath(std::move(profile)) {}
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
};

class DatasetOverviewPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetOverviewPath)
public:
    DatasetOverviewPath(ProfilePath profile, QString datasetSlug)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug))
    {}
    // The overview of a dataset given by its slug; the owner is `profile`, or else a profile
    // of the dataset's owner name, which must then be present (std::invalid_argument).
    [[nodiscard]] static DatasetOverviewPath
    forDataset(const QString &slug, const std::optional<QString> &ownerName,
               const std::optional<ProfilePath> &profile = std::nullopt);
    [[nodiscard]] QString fullUrl() const override { return datasetContentUrl(); }
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
};

// The items (or sequences) list of one dataset; its project joins the held query.
class DatasetItemsPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetItemsPath)
public:
    DatasetItemsPath(ProfilePath profile, QString datasetSlug,
                     std::optional<QString> projectId = std::nullopt,
                     std::optional<QueryMap> queryParams = std::nullopt)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_projectId(std::move(projectId)), m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QString> &projectId() const { return m_projectId; }
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] DatasetItemsPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return DatasetItemsPath(profilePath(), datasetSlug(), m_projectId, std::move(queryParams));
    }
    // The address without its query.
    [[nodiscard]] QString url() const;
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QString> m_projectId;
    std::optional<QueryMap> m_queryParams;
};

class DatasetSequencesPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetSequencesPath)
public:
    DatasetSequencesPath(ProfilePath profile, QString datasetSlug,
                         std::optional<QString> projectId = std::nullopt,
                         std::optional<QueryMap> queryParams = std::nullopt)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_projectId(std::move(projectId)), m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QString> &projectId() const { return m_projectId; }
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] DatasetSequencesPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return DatasetSequencesPath(profilePath(), datasetSlug(), m_projectId,
                                    std::move(queryParams));
    }
    [[nodiscard]] QString url() const;
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QString> m_projectId;
    std::optional<QueryMap> m_queryParams;
};

// The optional view parameters of the item detail page, in the order its URL writes them.
struct DatasetItemDetailsParams
{
    std::optional<QString> projectId;
    std::optional<QStringList> annotationUids;
    std::optional<QRectF> viewport;
    std::optional<QString> filter;
    std::optional<QString> search;
    std::optional<qint64> page;
    std::optional<QString> colorMode;
    std::optional<WindowSplitterMode> splitterMode;
    std::optional<QString> showSensor;
    std::optional<QString> realtedItemUid;
    std::optional<QUuid> workUnitUid; // read from the address, never written
    std::optional<QString> videoLayout;
    std::optional<QString> t;         // video position "m:ss[.fff]"
    std::optional<qint64> videoFrame; // read from the address, never written
    std::optional<QString> videoZoom;

    bool operator==(const DatasetItemDetailsParams &) const = default;
};

class DatasetItemDetailsPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetItemDetailsPath)
public:
    // Query keys of the parameters.
    static inline const QString kShowSensorKey = QStringLiteral("show_sensor");

    DatasetItemDetailsPath(ProfilePath profile, QString datasetSlug, QString itemUid,
                           DatasetItemDetailsParams params = {})
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_itemUid(std::move(itemUid)), m_params(std::move(params))
    {}
    [[nodiscard]] const QString &itemUid() const { return m_itemUid; }
    [[nodiscard]] const DatasetItemDetailsParams &params() const { return m_params; }

    // A plain list (nothing keeps the old one); the others are present-or-absent wrappers.
    [[nodiscard]] DatasetItemDetailsPath
    copyWith(std::optional<QStringList> annotationUids = {}, NullableArg<QRectF> viewport = {},
             NullableArg<QString> colorMode = {}, NullableArg<QString> videoLayout = {},
             NullableArg<QString> videoTimestamp = {}, NullableArg<QString> videoZoom = {}) const;

    // Where the item's video opens: `t` when it reads as a position after zero, else the
    // frame's share of the whole duration (rounded to milliseconds), else nothing.
    [[nodiscard]] std::optional<std::chrono::microseconds>
    getVideoPosition(std::optional<std::chrono::microseconds> totalDuration = std::nullopt,
                     std::optional<qint64> totalFrames = std::nullopt) const;
    // "m:ss[.fff]" as a duration; nothing when it does not read.
    [[nodiscard]] static std::optional<std::chrono::microseconds>
    parseVideoTimestamp(const QString &text);

    [[nodiscard]] QString url() const;
    [[nodiscard]] QueryMap queryMap() const;
    [[nodiscard]] QJsonObject analyticsProps() const override;
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QString m_itemUid;
    DatasetItemDetailsParams m_params;
};

class DatasetSequenceDetailPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetSequenceDetailPath)
public:
    DatasetSequenceDetailPath(
        ProfilePath profile, QString datasetSlug, QString sequenceUid,
        std::optional<DatasetSequenceQueryParams> sequenceQueryParams = std::nullopt);
    [[nodiscard]] const QString &sequenceUid() const { return m_sequenceUid; }
    [[nodiscard]] const std::optional<DatasetSequenceQueryParams> &sequenceQueryParams() const
    {
        return m_sequenceQueryParams;
    }
    // Always the chunk box read from the parameters when the path was made.
    [[nodiscard]] const std::optional<kestrum::common::Box3> &chunkBox() const
    {
        return m_chunkBox;
    }
    [[nodiscard]] DatasetSequenceDetailPath
    copyWith(std::optional<DatasetSequenceQueryParams> sequenceQueryParams) const
    {
        return {profilePath(), datasetSlug(), m_sequenceUid, std::move(sequenceQueryParams)};
    }
    // The analytics info with "pageMode" set to `pageMode`, else to the mode the parameters
    // name, else to the empty text.
    [[nodiscard]] PageSessionTrackerScreenInfo buildScreenInfoForAnalytics(
        std::optional<DatasetSequenceDetailPageMode> pageMode = std::nullopt) const;
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return shortUidTitle(m_sequenceUid); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return buildScreenInfoForAnalytics();
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QString m_sequenceUid;
    std::optional<DatasetSequenceQueryParams> m_sequenceQueryParams;
    std::optional<kestrum::common::Box3> m_chunkBox;
};

class DatasetMcapEpisodesPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetMcapEpisodesPath)
public:
    DatasetMcapEpisodesPath(ProfilePath profile, QString datasetSlug,
                            std::optional<QueryMap> queryParams = std::nullopt)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] DatasetMcapEpisodesPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return {profilePath(), datasetSlug(), std::move(queryParams)};
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

class DatasetMcapEpisodeDetailPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetMcapEpisodeDetailPath)
public:
    DatasetMcapEpisodeDetailPath(ProfilePath profile, QString datasetSlug, QString episodeUid,
                                 std::optional<QString> layout = std::nullopt)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_episodeUid(std::move(episodeUid)), m_layout(std::move(layout))
    {}
    [[nodiscard]] const QString &episodeUid() const { return m_episodeUid; }
    [[nodiscard]] const std::optional<QString> &layout() const { return m_layout; }
    [[nodiscard]] DatasetMcapEpisodeDetailPath copyWith(NullableArg<QString> layout) const
    {
        return {profilePath(), datasetSlug(), m_episodeUid, layout ? layout->value : m_layout};
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return shortUidTitle(m_episodeUid); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QString m_episodeUid;
    std::optional<QString> m_layout;
};

class DatasetSplatEpisodesPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetSplatEpisodesPath)
public:
    DatasetSplatEpisodesPath(ProfilePath profile, QString datasetSlug)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug))
    {}
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;
};

class DatasetSplatEpisodeDetailPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetSplatEpisodeDetailPath)
public:
    DatasetSplatEpisodeDetailPath(ProfilePath profile, QString datasetSlug, QString episodeUid)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_episodeUid(std::move(episodeUid))
    {}
    [[nodiscard]] const QString &episodeUid() const { return m_episodeUid; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return shortUidTitle(m_episodeUid); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QString m_episodeUid;
};

// Dataset pages with no parameters of their own: a fixed suffix, a title lead and an
// analytics name.
#define HALVANE_PLAIN_DATASET_PATH(Name)                                                           \
    class Name final : public DatasetContentPath                                                   \
    {                                                                                              \
        HALVANE_ROUTE_PATH(Name)                                                                   \
    public:                                                                                        \
        Name(ProfilePath profile, QString datasetSlug)                                             \
            : DatasetContentPath(std::move(profile), std::move(datasetSlug))                       \
        {}                                                                                         \
        [[nodiscard]] QString fullUrl() const override;                                            \
        [[nodiscard]] QString screenName() const override;                                         \
        [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;        \
    };

HALVANE_PLAIN_DATASET_PATH(DatasetLabelsPath)
HALVANE_PLAIN_DATASET_PATH(DatasetEmbeddingsPath)
HALVANE_PLAIN_DATASET_PATH(DatasetVersionsPath)
HALVANE_PLAIN_DATASET_PATH(DatasetConnectedProjectsPath)
HALVANE_PLAIN_DATASET_PATH(DatasetMetricsPath)
HALVANE_PLAIN_DATASET_PATH(AnnotationReportListPath)

#undef HALVANE_PLAIN_DATASET_PATH

class DatasetCaptureSubmissionsPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetCaptureSubmissionsPath)
public:
    DatasetCaptureSubmissionsPath(ProfilePath profile, QString datasetSlug)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug))
    {}
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;
};

class DatasetCaptureSubmissionDetailPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetCaptureSubmissionDetailPath)
public:
    DatasetCaptureSubmissionDetailPath(ProfilePath profile, QString datasetSlug,
                                       QString submissionUid)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_submissionUid(std::move(submissionUid))
    {}
    [[nodiscard]] const QString &submissionUid() const { return m_submissionUid; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return shortUidTitle(m_submissionUid); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return DatasetContentPath::props() << m_submissionUid;
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    QString m_submissionUid;
};

class DatasetSettingsPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetSettingsPath)
public:
    DatasetSettingsPath(ProfilePath profile, QString datasetSlug, DatasetSettingsMenuId section)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)), m_section(section)
    {}
    [[nodiscard]] DatasetSettingsMenuId section() const { return m_section; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;
    [[nodiscard]] QVariantList props() const override
    {
        return DatasetContentPath::props() << static_cast<int>(m_section);
    }

private:
    DatasetSettingsMenuId m_section;
};

class DatasetIssuesPath final : public DatasetContentPath
{
    HALVANE_ROUTE_PATH(DatasetIssuesPath)
public:
    DatasetIssuesPath(ProfilePath profile, QString datasetSlug,
                      std::optional<QueryMap> queryParams = std::nullopt)
        : DatasetContentPath(std::move(profile), std::move(datasetSlug)),
          m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    // Nothing keeps the old map.
    [[nodiscard]] DatasetIssuesPath copyWith(std::optional<QueryMap> queryParams) const
    {
        return {profilePath(), datasetSlug(), queryParams ? std::move(queryParams) : m_queryParams};
    }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override;
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override;

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override;

private:
    std::optional<QueryMap> m_queryParams;
};

class DatasetsPublicPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(DatasetsPublicPath)
public:
    explicit DatasetsPublicPath(std::optional<QueryMap> queryParams = std::nullopt)
        : m_queryParams(std::move(queryParams))
    {}
    [[nodiscard]] const std::optional<QueryMap> &queryParams() const { return m_queryParams; }
    [[nodiscard]] QString fullUrl() const override;
    [[nodiscard]] QString screenName() const override { return QStringLiteral("Public Datasets"); }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Public Datasets"), std::nullopt};
    }
    [[nodiscard]] QVariantList props() const override
    {
        return {fullUrl(), optionalQueryMapVariant(m_queryParams)};
    }

protected:
    [[nodiscard]] std::optional<QString> globalKeyText() const override
    {
        return QStringLiteral("DatasetsPublicPath");
    }

private:
    std::optional<QueryMap> m_queryParams;
};

class PublicDatasetViewerPath final : public RoutePath
{
    HALVANE_ROUTE_PATH(PublicDatasetViewerPath)
public:
    PublicDatasetViewerPath(QString owner, QString slug)
        : m_owner(std::move(owner)), m_slug(std::move(slug))
    {}
    [[nodiscard]] const QString &owner() const { return m_owner; }
    [[nodiscard]] const QString &slug() const { return m_slug; }
    [[nodiscard]] QString fullUrl() const override
    {
        return QStringLiteral("/view/") + m_owner + QLatin1Char('/') + m_slug;
    }
    [[nodiscard]] QString screenName() const override
    {
        return QStringLiteral("Public Dataset Viewer");
    }
    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const override
    {
        return {QStringLiteral("Public Dataset Viewer"),
                QJsonObject{{QStringLiteral("owner"), m_owner}, {QStringLiteral("slug"), m_slug}}};
    }
    [[nodiscard]] QVariantList props() const override { return {fullUrl(), m_owner, m_slug}; }

private:
    QString m_owner;
    QString m_slug;
};

} // namespace halvane
