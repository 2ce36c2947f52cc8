#include "kestrum_ui_kit/cards/network_image_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWidget>

namespace kestrum::ui_kit {

namespace {
constexpr const char *kCacheProperty = "kestrum_ui_kit_network_image_cache";
}

NetworkImageCache::NetworkImageCache(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{}

NetworkImageCache::~NetworkImageCache()
{
    for (QNetworkReply *reply : std::as_const(m_running)) {
        reply->disconnect(this);
        reply->abort();
    }
}

void NetworkImageCache::install(QWidget *region, NetworkImageCache *cache)
{
    region->setProperty(kCacheProperty, QVariant::fromValue(static_cast<QObject *>(cache)));
}

NetworkImageCache &NetworkImageCache::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        const QVariant value = w->property(kCacheProperty);
        if (auto *cache = qobject_cast<NetworkImageCache *>(value.value<QObject *>()))
            return *cache;
    }
    static NetworkImageCache *shared = new NetworkImageCache;
    return *shared;
}

NetworkImageCache::State NetworkImageCache::state(const QUrl &url) const
{
    if (m_images.contains(url))
        return State::loaded;
    if (m_running.contains(url))
        return State::loading;
    if (m_failures.contains(url))
        return State::failed;
    return State::unknown;
}

std::optional<QImage> NetworkImageCache::image(const QUrl &url) const
{
    const auto it = m_images.constFind(url);
    if (it == m_images.constEnd())
        return std::nullopt;
    return *it;
}

QString NetworkImageCache::error(const QUrl &url) const
{
    return m_failures.value(url);
}

void NetworkImageCache::forgetFailure(const QUrl &url)
{
    m_failures.remove(url);
}

void NetworkImageCache::setMaxCacheBytes(qint64 bytes)
{
    m_maxCacheBytes = bytes;
    evict();
}

void NetworkImageCache::load(const QUrl &url)
{
    if (state(url) != State::unknown)
        return;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Only web links are fetched: a local path or another scheme in outside data must not
        // make the kit read files.
        fail(url, QStringLiteral("Unsupported image link"));
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    ++m_requestsStarted;
    reply->setProperty("kitImageUrl", url);
    m_running.insert(url, reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > m_maxBodyBytes) {
            reply->setProperty("kitImageTooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkImageCache::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    const QUrl url = reply->property("kitImageUrl").toUrl();
    if (m_running.value(url) != reply)
        return;
    m_running.remove(url);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Aborted here for its size, or by the transfer time-out of a stalled download.
        fail(url, reply->property("kitImageTooLarge").toBool()
                      ? QStringLiteral("Image too large")
                      : QStringLiteral("Image load timed out"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError && (status < 200 || status > 299)) {
        fail(url, status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString());
        return;
    }
    if (status < 200 || status > 299) {
        fail(url, QStringLiteral("HTTP %1").arg(status));
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > m_maxBodyBytes) {
        fail(url, QStringLiteral("Image too large"));
        return;
    }
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A small file may still declare a huge picture: refuse what would not fit the cache.
    const QSize declared = reader.size();
    if (declared.isValid() &&
        qint64(declared.width()) * declared.height() * 4 > std::max<qint64>(m_maxCacheBytes, 1)) {
        fail(url, QStringLiteral("Image too large"));
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        fail(url, QStringLiteral("Undecodable image: %1").arg(reader.errorString()));
        return;
    }
    store(url, image);
    Q_EMIT loaded(url);
}

void NetworkImageCache::fail(const QUrl &url, const QString &error)
{
    m_failures.insert(url, error);
    Q_EMIT failed(url, error);
}

void NetworkImageCache::store(const QUrl &url, const QImage &image)
{
    m_images.insert(url, image);
    m_order.push_back(url);
    m_cachedBytes += image.sizeInBytes();
    evict();
}

void NetworkImageCache::evict()
{
    // The newest image always stays, even alone above the limit, so its view can draw it.
    while (m_cachedBytes > m_maxCacheBytes && m_order.size() > 1) {
        const QUrl oldest = m_order.front();
        m_order.pop_front();
        m_cachedBytes -= m_images.value(oldest).sizeInBytes();
        m_images.remove(oldest);
    }
}

} // namespace kestrum::ui_kit
