#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <list>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace kestrum::ui_kit {

// The one loader of the kit's network pictures (card previews, slideshows): fetches http(s)
// links, decodes them, keeps the decoded images in a bounded memory cache and shares one
// request among all who ask for the same link while it runs. A failure (network error, HTTP
// status outside 200-299, an oversized or undecodable body, a link that is not http or https)
// is remembered per link so views show their fallback instead of asking again.
class NetworkImageCache final : public QObject
{
    Q_OBJECT

public:
    enum class State { unknown, loading, loaded, failed };

    explicit NetworkImageCache(QObject *parent = nullptr);
    ~NetworkImageCache() override;

    // Installs the loader for a region of the widget tree (the app's root window); widgets below
    // find it with of(). The loader must outlive the region.
    static void install(QWidget *region, NetworkImageCache *cache);
    // The loader of the nearest region above the widget, else one shared by the whole process.
    [[nodiscard]] static NetworkImageCache &of(const QWidget *context);

    // Starts loading unless the link is loaded, loading or failed already.
    void load(const QUrl &url);
    [[nodiscard]] State state(const QUrl &url) const;
    [[nodiscard]] std::optional<QImage> image(const QUrl &url) const;
    [[nodiscard]] QString error(const QUrl &url) const;
    // Forgets a failure so the next load() tries again.
    void forgetFailure(const QUrl &url);

    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    // A transfer that receives nothing for this long fails with "Image load timed out".
    void setTransferTimeoutMs(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    void setMaxCacheBytes(qint64 bytes);
    [[nodiscard]] qint64 cachedBytes() const { return m_cachedBytes; }
    [[nodiscard]] int requestsStarted() const { return m_requestsStarted; }

    static constexpr qint64 kDefaultMaxBodyBytes = 32 * 1024 * 1024;
    static constexpr qint64 kDefaultMaxCacheBytes = 256 * 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 30000;

Q_SIGNALS:
    void loaded(const QUrl &url);
    void failed(const QUrl &url, const QString &error);

private:
    void finish(QNetworkReply *reply);
    void fail(const QUrl &url, const QString &error);
    void store(const QUrl &url, const QImage &image);
    void evict();

    QNetworkAccessManager *m_network;
    QHash<QUrl, QImage> m_images;
    std::list<QUrl> m_order; // least recently stored first
    QHash<QUrl, QString> m_failures;
    QHash<QUrl, QNetworkReply *> m_running;
    qint64 m_maxBodyBytes = kDefaultMaxBodyBytes;
    int m_transferTimeoutMs = kTransferTimeoutMs;
    qint64 m_maxCacheBytes = kDefaultMaxCacheBytes;
    qint64 m_cachedBytes = 0;
    int m_requestsStarted = 0;
};

} // namespace kestrum::ui_kit
