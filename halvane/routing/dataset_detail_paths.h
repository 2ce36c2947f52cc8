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

class RouteReading;

template <typename T> using NullableArg = std::optional<kestrum::core::Nullable<T>>;

// The two dataset detail pages whose addresses carry view parameters of their own; the route
// table (routes.table) reads them through fromReading.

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
    // The path of an address: the view parameters read from its query, each one nothing
    // when it does not read.
    [[nodiscard]] static DatasetItemDetailsPath fromReading(ProfilePath profile,
                                                            QString datasetSlug, QString itemUid,
                                                            const RouteReading &reading);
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
    [[nodiscard]] static DatasetSequenceDetailPath fromReading(ProfilePath profile,
                                                               QString datasetSlug,
                                                               QString sequenceUid,
                                                               const RouteReading &reading);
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

} // namespace halvane
