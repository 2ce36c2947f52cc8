#include "kestrum_common/segmentation/cuboids_loader_cubit.h"

#include "kestrum_common/utils/file_loader.h"
#include "kestrum_common/utils/http2_support_probe.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_common/utils/safe_closing_http_client.h"
#include "kestrum_common/utils/when_future_finished.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <QSet>

namespace kestrum::common {

namespace {

const QString kMissingKeyAnswer = QStringLiteral("<Error><Code>NoSuchKey</Code>");

} // namespace

CuboidsByFrameKey CuboidsLoaderState::kestrumAndS3FileCuboids() const
{
    CuboidsByFrameKey merged = kestrumCuboids;
    if (!cuboidsByFrameKey.data)
        return merged;
    for (const auto &[key, fileCuboids] : *cuboidsByFrameKey.data) {
        auto &frame = merged[key];
        QSet<QString> objectIds;
        for (const auto &cuboid : frame)
            objectIds.insert(cuboid.objectId);
        for (const auto &cuboid : fileCuboids) {
            if (!objectIds.contains(cuboid.objectId))
                frame.push_back(cuboid);
        }
    }
    return merged;
}

CuboidsLoaderCubit::CuboidsLoaderCubit(bool loadFromStorage, FrameAddressMap frameUris,
                                       Options options, QObject *parent)
    : Cubit(CuboidsLoaderState{}, parent), m_options(std::move(options)),
      m_frameUris(std::move(frameUris))
{
    if (loadFromStorage)
        start();
}

CuboidsLoaderCubit::~CuboidsLoaderCubit()
{
    if (m_client)
        m_client->close();
}

void CuboidsLoaderCubit::onKestrumCuboidsLoaded(CuboidsByFrameKey cuboids, bool sensorDataComplete)
{
    CuboidsLoaderState next = state();
    next.kestrumCuboids = std::move(cuboids);
    next.sensorDataComplete = sensorDataComplete;
    emit(std::move(next));
}

void CuboidsLoaderCubit::start()
{
    CuboidsLoaderState loading = state();
    loading.cuboidsByFrameKey = loading.cuboidsByFrameKey.reloading();
    emit(std::move(loading));
    for (const auto &entry : m_frameUris)
        m_queue.push_back(entry.second);
    const bool ownsClient = !m_options.client;
    m_client = SafeClosingHttpClient::create(
        m_options.client ? m_options.client : std::make_shared<HttpClient>(), ownsClient);
    if (m_queue.empty()) {
        m_poolSize = m_options.poolSizeForHttp1;
        pump();
        return;
    }
    Http2SupportProbe *probe = m_options.probe ? m_options.probe : &Http2SupportProbe::shared();
    whenFutureFinished(probe->supportsHttp2(m_queue.front()), this, [this](QFuture<bool> http2) {
        m_poolSize =
            std::max(1, http2.result() ? m_options.poolSizeForHttp2 : m_options.poolSizeForHttp1);
        pump();
    });
}

void CuboidsLoaderCubit::pump()
{
    if (isClosed())
        return;
    while (!m_queue.empty() && m_pending < m_poolSize) {
        const QUrl address = m_queue.front();
        m_queue.pop_front();
        ++m_pending;
        whenFutureFinished(file_loader::loadFromInternetAndCacheAsString(m_client, address), this,
                           [this, address](QFuture<QString> text) {
                               --m_pending;
                               try {
                                   onText(address, text.result());
                               } catch (const std::exception &error) {
                                   telemetry::debugPrintAndCaptureException(error);
                               }
                               pump();
                           });
    }
    if (m_queue.empty() && m_pending == 0) {
        m_client->close();
        CuboidsLoaderState next = state();
        next.cuboidsByFrameKey =
            core::AsyncResource<CuboidsByFrameKey>::value(std::move(m_collected));
        m_collected.clear();
        emit(std::move(next));
    }
}

void CuboidsLoaderCubit::onText(const QUrl &address, const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (compact.contains(kMissingKeyAnswer))
        return;
    nlohmann::ordered_json parsed;
    try {
        // One character per byte: the Latin-1 form is the original bytes.
        parsed = core::parseOutsideJson(text.toLatin1().toStdString());
    } catch (const std::exception &error) {
        telemetry::debugPrintAndCaptureException(error);
        return;
    }
    if (!parsed.is_array())
        return;
    std::vector<PointCloudCuboidJson> cuboids;
    cuboids.reserve(parsed.size());
    try {
        for (const auto &element : parsed)
            cuboids.push_back(PointCloudCuboidJson::fromJson(element));
    } catch (const std::exception &error) {
        telemetry::debugPrintAndCaptureException(error);
        return;
    }
    // Every frame of this address gets the file's cuboids.
    for (const auto &[key, frameAddress] : m_frameUris) {
        if (frameAddress == address)
            m_collected.insert_or_assign(key, cuboids);
    }
}

} // namespace kestrum::common
