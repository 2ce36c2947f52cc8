#pragma once

#include "kestrum_common/lidar/point_cloud_cuboid_json.h"
#include "kestrum_common/segmentation/frame_address_map.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QPointer>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace kestrum::common {

class HttpClient;
class Http2SupportProbe;
class SafeClosingHttpClient;

using CuboidsByFrameKey = std::map<LidarFrameKey, std::vector<PointCloudCuboidJson>>;

struct CuboidsLoaderState
{
    // Cuboids read from the per-frame files.
    core::AsyncResource<CuboidsByFrameKey> cuboidsByFrameKey;
    // Cuboids that came with the sequence data.
    CuboidsByFrameKey kestrumCuboids;
    bool sensorDataComplete = false;

    // The sequence cuboids, then per frame the file cuboids of object ids not yet there.
    [[nodiscard]] CuboidsByFrameKey kestrumAndS3FileCuboids() const;

    bool operator==(const CuboidsLoaderState &) const = default;
};

// Loads per-frame cuboid files (JSON lists) from storage, with the request pool of the
// frame-file download, and merges them with the cuboids of the sequence data.
class CuboidsLoaderCubit final : public core::Cubit<CuboidsLoaderState>
{
    Q_OBJECT

public:
    struct Options
    {
        std::shared_ptr<HttpClient> client;
        Http2SupportProbe *probe = nullptr;
        int poolSizeForHttp1 = 100;
        int poolSizeForHttp2 = 1000;
    };

    // Loads at once when loadFromStorage is set; otherwise the file cuboids stay idle.
    CuboidsLoaderCubit(bool loadFromStorage, FrameAddressMap frameUris, Options options,
                       QObject *parent = nullptr);
    ~CuboidsLoaderCubit() override;

    void onKestrumCuboidsLoaded(CuboidsByFrameKey cuboids, bool sensorDataComplete);

private:
    void start();
    void pump();
    void onText(const QUrl &address, const QString &text);

    Options m_options;
    FrameAddressMap m_frameUris;
    std::deque<QUrl> m_queue;
    int m_pending = 0;
    int m_poolSize = 0;
    std::shared_ptr<SafeClosingHttpClient> m_client;
    CuboidsByFrameKey m_collected;
};

} // namespace kestrum::common
