#pragma once

#include <QFuture>
#include <QImage>
#include <QString>

#include <compare>
#include <functional>
#include <map>

namespace halvane::sequences {

// One cached camera image: its link and the frame it belongs to.
struct CameraImageCacheEntryKey
{
    QString url;
    qint64 frameIndex = 0;

    bool operator==(const CameraImageCacheEntryKey &) const = default;
    // Frame index first, then the link's text.
    std::strong_ordering operator<=>(const CameraImageCacheEntryKey &other) const;
};

// A decoded image and the scale it was decoded at.
struct DecodedCameraImage
{
    QImage image;
    double scale = 1.0;
};

// The decoded camera images of one sequence page, in key order, counted in bytes (width x
// height x 4 each) against a budget and released explicitly, also from the process's pixmap
// cache. Images are counted once they have arrived.
class CameraImagesCache final
{
public:
    // 45 decoded images of 1920 x 1080 pixels.
    static constexpr qint64 kBudgetBytes = 373248000;

    // Logs go to the printer (the console otherwise), only while the staff switch is on.
    explicit CameraImagesCache(std::function<void(const QString &)> printer = {});
    ~CameraImagesCache();
    CameraImagesCache(const CameraImagesCache &) = delete;
    CameraImagesCache &operator=(const CameraImagesCache &) = delete;

    // Holds the pending image under the key; its bytes count from when it arrives.
    void insert(const CameraImageCacheEntryKey &key, QFuture<DecodedCameraImage> image);
    // Releases the entry once its image is there; a missing key is logged and completes at
    // once.
    QFuture<void> remove(const CameraImageCacheEntryKey &key);
    // Removes every entry, the highest key first; pending images are released on arrival.
    void dispose();

    [[nodiscard]] qint64 currentSizeBytes() const { return *m_currentSize; }
    [[nodiscard]] std::size_t entryCount() const { return m_entries.size(); }
    [[nodiscard]] std::vector<CameraImageCacheEntryKey> keys() const;

private:
    void log(const QString &message) const;

    std::map<CameraImageCacheEntryKey, QFuture<DecodedCameraImage>> m_entries;
    // Shared with the continuations of images still on their way.
    std::shared_ptr<qint64> m_currentSize = std::make_shared<qint64>(0);
    std::function<void(const QString &)> m_printer;
};

} // namespace halvane::sequences
