#include "kestrum_common/segmentation/image_projection_loader_cubit.h"

#include "kestrum_common/utils/when_future_finished.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace kestrum::common {

ImageProjectionLoaderCubit::ImageProjectionLoaderCubit(TexturePool &pool, QObject *parent)
    : Cubit(ImageProjectionLoaderState{}, parent), m_pool(pool)
{}

ImageProjectionLoaderCubit::ImageProjectionLoaderCubit(
    std::optional<ImageAddressesByFrameKey> gpuImageUrls, ImageAddressesByFrameKey imageUrls,
    TexturePool &pool, QObject *parent)
    : ImageProjectionLoaderCubit(pool, parent)
{
    m_gpuImageUrls = std::move(gpuImageUrls);
    emit(ImageProjectionLoaderState{core::AsyncResource<TexturesByFrameKey>::loading()});
    for (const auto &[frame, urls] : imageUrls) {
        if (urls.empty())
            m_collected[frame] = {};
        for (int position = 0; position < static_cast<int>(urls.size()); ++position)
            m_tasks.push_back(Task{frame, urls[static_cast<std::size_t>(position)], position});
    }
    startNext();
}

ImageProjectionLoaderCubit::~ImageProjectionLoaderCubit()
{
    close();
}

std::unique_ptr<ImageProjectionLoaderCubit> ImageProjectionLoaderCubit::noOp(TexturePool &pool)
{
    return std::unique_ptr<ImageProjectionLoaderCubit>(
        new ImageProjectionLoaderCubit(pool, nullptr));
}

void ImageProjectionLoaderCubit::startNext()
{
    while (m_running < kMaxConcurrentLoads && !m_tasks.empty()) {
        const Task task = m_tasks.front();
        m_tasks.pop_front();
        ++m_running;
        runTask(task);
    }
    if (m_running == 0 && m_tasks.empty() && !isClosed())
        emit(ImageProjectionLoaderState{
            core::AsyncResource<TexturesByFrameKey>::value(m_collected)});
}

void ImageProjectionLoaderCubit::runTask(const Task &task)
{
    auto done = [this] {
        --m_running;
        startNext();
    };
    if (isClosed()) {
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
        return;
    }
    TextureKey key{task.url, {}};
    if (m_gpuImageUrls) {
        const auto found = m_gpuImageUrls->find(task.frame);
        if (found != m_gpuImageUrls->end() &&
            task.position < static_cast<int>(found->second.size()))
            key.gpuUrl = found->second[static_cast<std::size_t>(task.position)];
    }
    QFuture<std::shared_ptr<PooledTexture>> texture;
    try {
        texture = m_pool.retain(key);
    } catch (const std::exception &error) {
        telemetry::debugPrintAndCaptureException(error);
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
        return;
    }
    m_retained.push_back(key);
    whenFutureFinished(
        texture, this,
        [this, frame = task.frame, done](QFuture<std::shared_ptr<PooledTexture>> loaded) {
            try {
                auto result = loaded.result();
                if (result)
                    m_collected[frame].push_back(std::move(result));
            } catch (const UnsupportedTextureError &) {
                // The pool reported this kind of image once; the frame goes on without it.
            } catch (const KtxNetworkException &error) {
                telemetry::debugPrintException(error);
            } catch (const std::exception &error) {
                telemetry::debugPrintAndCaptureException(error);
            }
            done();
        });
}

void ImageProjectionLoaderCubit::onClose()
{
    for (const TextureKey &key : m_retained)
        m_pool.release(key);
    m_retained.clear();
    m_tasks.clear();
    Cubit::onClose();
}

} // namespace kestrum::common
