#include "halvane/routing/dataset_detail_paths.h"

#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/routing/route_reading.h"
#include "halvane/routing/uri_codec.h"

#include <QRegularExpression>

#include <cmath>

namespace halvane {

namespace {

const QString kDetailArrow = QStringLiteral(" -> ");

} // namespace

DatasetItemDetailsPath DatasetItemDetailsPath::fromReading(ProfilePath profile, QString datasetSlug,
                                                           QString itemUid,
                                                           const RouteReading &reading)
{
    const auto query = [&reading](const char *key) {
        return reading.query(QString::fromLatin1(key));
    };
    DatasetItemDetailsParams params;
    params.projectId = query("projectId");
    params.annotationUids = splitRouteList(query("annotationUids"));
    params.viewport = RectQueryParamSerializer::fromStringFailSafe(query("viewport"));
    params.filter = query("filter");
    params.search = query("search");
    params.page = parseRouteInteger(query("page"));
    params.colorMode = query("colorMode");
    if (const auto mode = query("splitterMode"))
        params.splitterMode = windowSplitterModeFromName(*mode);
    params.showSensor = reading.query(kShowSensorKey);
    params.realtedItemUid = query("realtedItemUid");
    if (const auto workUnit = query("work_unit_uid")) {
        static const QRegularExpression canonical(QStringLiteral(
            "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
        if (canonical.match(*workUnit).hasMatch())
            params.workUnitUid = QUuid::fromString(*workUnit);
    }
    params.videoLayout = query("videoLayout");
    params.t = query("t");
    params.videoFrame = parseRouteInteger(query("videoFrame"));
    params.videoZoom = query("videoZoom");
    return {std::move(profile), std::move(datasetSlug), std::move(itemUid), std::move(params)};
}

DatasetSequenceDetailPath DatasetSequenceDetailPath::fromReading(ProfilePath profile,
                                                                 QString datasetSlug,
                                                                 QString sequenceUid,
                                                                 const RouteReading &reading)
{
    return {std::move(profile), std::move(datasetSlug), std::move(sequenceUid),
            DatasetSequenceQueryParamsExtension::fromUriQueryParameters(reading.address().query)};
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
    return uri_codec::buildUri(url(), queryMap());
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
    return QStringLiteral("Dataset Item Details: ") + displayName() + kDetailArrow + datasetSlug() +
           kDetailArrow + m_itemUid;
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
        return uri_codec::buildUri(path, std::nullopt);
    const auto query =
        DatasetSequenceQueryParamsExtension::asUriQueryParameters(*m_sequenceQueryParams);
    if (!query)
        return uri_codec::buildUri(path, std::nullopt);
    QueryMap map;
    for (const auto &[key, value] : *query)
        map.set(key, value);
    return uri_codec::buildUri(path, map);
}

std::optional<QString> DatasetSequenceDetailPath::globalKeyText() const
{
    return QStringLiteral("Dataset Sequence Details: ") + profileUrl() + kDetailArrow +
           datasetSlug() + kDetailArrow + m_sequenceUid;
}

} // namespace halvane
