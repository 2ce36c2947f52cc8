#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <deque>
#include <memory>
#include <vector>

namespace kestrum::ui_kit {
class NetworkImageCache;
}

namespace halvane {

// The app-wide queue through which annotated images load their pictures: at most
// kMaxRunning loads at a time, the rest first in, first out. Fetching, decoding and caching
// are the UI kit's NetworkImageCache.
class NetworkImageLoader final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRunning = 10;
    static constexpr const char *kProvidedKey = "halvane.NetworkImageLoader";

    explicit NetworkImageLoader(kestrum::ui_kit::NetworkImageCache &cache,
                                QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    // The loader provided at or above the context (kestrum::common::provideToTree), or nullptr.
    [[nodiscard]] static NetworkImageLoader *of(const QObject *context);

    // The decoded image. Two callers asking for a URL that is still queued share one request;
    // a URL whose load already runs is queued again as a separate request. Fails with the
    // load's error, or with "Image load cancelled" after cancelLoad.
    QCoro::Task<QImage> loadImage(const QString &url);
    // Takes a queued (not yet running) request of the URL out of the queue.
    void cancelLoad(const QString &url);

    [[nodiscard]] int runningCount() const { return m_runningCount; }
    [[nodiscard]] int queuedCount() const { return static_cast<int>(m_queue.size()); }

Q_SIGNALS:
    // A request of the URL left the queue and started.
    void loadStarted(const QString &url);

private:
    struct Request;

    void start(std::shared_ptr<Request> request);
    void complete(const QString &url, const QImage *image, const QString &error);
    void finishOne();

    kestrum::ui_kit::NetworkImageCache &m_cache;
    std::deque<std::shared_ptr<Request>> m_queue;
    QHash<QString, std::vector<std::shared_ptr<Request>>> m_running;
    int m_runningCount = 0;
};

} // namespace halvane
