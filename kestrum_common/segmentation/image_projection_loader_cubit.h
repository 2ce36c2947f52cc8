#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/segmentation/texture_pool.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

using TexturesByFrameKey = std::map<LidarFrameKey, std::vector<std::shared_ptr<PooledTexture>>>;
using ImageAddressesByFrameKey = std::map<LidarFrameKey, std::vector<QString>>;

struct ImageProjectionLoaderState
{
    core::AsyncResource<TexturesByFrameKey> texturesByFrameKey;
    bool operator==(const ImageProjectionLoaderState &) const = default;
};

// Loads the camera-image textures of every frame through the shared texture pool, at most
// six at a time. Every reference it takes is given back on close, once per retain (an
// image shared by several frames is retained and released as often).
class ImageProjectionLoaderCubit final : public core::Cubit<ImageProjectionLoaderState>
{
    Q_OBJECT

public:
    static constexpr int kMaxConcurrentLoads = 6;

    ImageProjectionLoaderCubit(std::optional<ImageAddressesByFrameKey> gpuImageUrls,
                               ImageAddressesByFrameKey imageUrls, TexturePool &pool,
                               QObject *parent = nullptr);
    ~ImageProjectionLoaderCubit() override;

    // A holder with the idle state that loads nothing.
    [[nodiscard]] static std::unique_ptr<ImageProjectionLoaderCubit> noOp(TexturePool &pool);

    [[nodiscard]] int runningLoads() const { return m_running; }

protected:
    void onClose() override;

private:
    struct Task
    {
        LidarFrameKey frame;
        QString url;
        int position = 0;
    };

    ImageProjectionLoaderCubit(TexturePool &pool, QObject *parent);
    void startNext();
    void runTask(const Task &task);

    TexturePool &m_pool;
    std::optional<ImageAddressesByFrameKey> m_gpuImageUrls;
    std::deque<Task> m_tasks;
    int m_running = 0;
    TexturesByFrameKey m_collected;
    // One entry per retain.
    std::vector<TextureKey> m_retained;
};

} // namespace kestrum::common
