#include "halvane/datasets/sequences/data/camera_images_cache.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_core/utils/production_print.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QPromise>

namespace halvane::sequences {

namespace {

qint64 cameraImageBytes(const QImage &image)
{
    return static_cast<qint64>(image.width()) * image.height() * 4;
}

} // namespace

std::strong_ordering
CameraImageCacheEntryKey::operator<=>(const CameraImageCacheEntryKey &other) const
{
    if (const auto order = frameIndex <=> other.frameIndex; order != 0)
        return order;
    const int text = QString::compare(url, other.url);
    return text < 0 ? std::strong_ordering::less
                    : (text > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

CameraImagesCache::CameraImagesCache(std::function<void(const QString &)> printer)
    : m_printer(std::move(printer))
{
    log(QStringLiteral("Creating new CameraImagesCache"));
}

CameraImagesCache::~CameraImagesCache()
{
    dispose();
}

void CameraImagesCache::log(const QString &message) const
{
    if (!kestrum::common::debug_switches::cameraImagesCacheLogs())
        return;
    const QString line = QStringLiteral("[CameraImagesCache] ") + message;
    if (m_printer)
        m_printer(line);
    else
        kestrum::core::productionPrint(line);
}

std::vector<CameraImageCacheEntryKey> CameraImagesCache::keys() const
{
    std::vector<CameraImageCacheEntryKey> result;
    for (const auto &[key, image] : m_entries)
        result.push_back(key);
    return result;
}

void CameraImagesCache::insert(const CameraImageCacheEntryKey &key,
                               QFuture<DecodedCameraImage> image)
{
    if (m_entries.contains(key))
        (void)remove(key);
    m_entries.emplace(key, image);
    image.then(QCoreApplication::instance(),
               [size = m_currentSize](const DecodedCameraImage &decoded) {
                   *size += cameraImageBytes(decoded.image);
               });
}

QFuture<void> CameraImagesCache::remove(const CameraImageCacheEntryKey &key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        log(QStringLiteral("Error removing image from cache. Image is not in the cache. Frame "
                           "index: %1. Url: %2")
                .arg(key.frameIndex)
                .arg(key.url));
        return QtFuture::makeReadyFuture();
    }
    QFuture<DecodedCameraImage> image = found->second;
    m_entries.erase(found);
    const bool logs = kestrum::common::debug_switches::cameraImagesCacheLogs();
    // Released on the UI thread, where the pixmap cache lives.
    return image.then(
        QCoreApplication::instance(),
        [size = m_currentSize, key, logs, printer = m_printer](DecodedCameraImage decoded) {
            *size -= cameraImageBytes(decoded.image);
            decoded.image = QImage();
            QPixmapCache::remove(key.url);
            if (!logs)
                return;
            const QString line =
                QStringLiteral("[CameraImagesCache] Image was removed from cache. New cache size: "
                               "%1. Frame index: %2. Url: %3")
                    .arg(*size)
                    .arg(key.frameIndex)
                    .arg(key.url);
            if (printer)
                printer(line);
            else
                kestrum::core::productionPrint(line);
        });
}

void CameraImagesCache::dispose()
{
    while (!m_entries.empty())
        (void)remove(std::prev(m_entries.end())->first);
}

} // namespace halvane::sequences
