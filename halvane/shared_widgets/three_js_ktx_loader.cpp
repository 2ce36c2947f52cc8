#include "halvane/shared_widgets/three_js_ktx_loader.h"

#include "kestrum_common/segmentation/texture_pool.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "scene/core/texture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUnhandledException>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <array>
#include <cmath>
#include <stdexcept>

namespace halvane {

namespace {

// Original camera sizes that servers downscale from, tried in this order.
constexpr std::array<std::array<double, 2>, 4> kKnownSizes{{
    {7680, 2856},
    {3840, 2160},
    {3840, 2472},
    {3200, 1800},
}};

// Half away from zero, as the sizes are shown to people.
double roundHalfAway(double v)
{
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

bool usableSide(double v)
{
    return std::isfinite(v) && v > 0 && v <= 1 << 20;
}

class ReplyRelease
{
public:
    explicit ReplyRelease(QNetworkReply *reply) : m_reply(reply) {}
    ReplyRelease(const ReplyRelease &) = delete;
    ReplyRelease &operator=(const ReplyRelease &) = delete;
    ~ReplyRelease()
    {
        if (m_reply) {
            QObject::disconnect(m_reply, nullptr, nullptr, nullptr);
            m_reply->deleteLater();
        }
    }

private:
    QPointer<QNetworkReply> m_reply;
};

QCoro::Task<std::shared_ptr<PoolTexture>>
loadForPool(QNetworkAccessManager *network, kestrum::core::Clock *clock, QString url, double rate)
{
    ThreeJsKtxLoader loader(*network, *clock, rate);
    auto loading = loader.load(std::move(url));
    co_return co_await loading;
}

} // namespace

ThreeJsKtxLoader::ThreeJsKtxLoader(QNetworkAccessManager &network, kestrum::core::Clock &clock,
                                   double defaultResizeRate)
    : m_network(network), m_clock(clock),
      m_rate(std::isfinite(defaultResizeRate) && defaultResizeRate > 0 ? defaultResizeRate : 1.0)
{}

void KtxPoolTexture::dispose()
{
    if (m_sceneTexture)
        m_sceneTexture->dispose();
    m_sceneTexture.reset();
    m_container = {};
}

QString ThreeJsKtxLoader::userFriendlyUrl(const QString &url)
{
    // The path only: a signed link's query holds its signature.
    const QString path = QUrl(url).path();
    return path.size() < 30 ? path : path.right(30);
}

QCoro::Task<std::shared_ptr<PoolTexture>> ThreeJsKtxLoader::load(QString url)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        auto fetching = fromNetwork(url);
        std::shared_ptr<KtxPoolTexture> texture = co_await fetching;
        if (texture) {
            co_return std::static_pointer_cast<PoolTexture>(texture);
        }
        if (attempt < kAttempts) {
            auto pause = kestrum::core::sleepFor(m_clock, kRetryDelay);
            co_await pause;
        }
    }
    const QString message = QStringLiteral("KTX texture failed to load after ") +
                            QString::number(kAttempts) + QStringLiteral(" attempt(s): ") +
                            userFriendlyUrl(url);
    kestrum::telemetry::debugPrintAndCaptureMessage(message);
    throw kestrum::common::KtxNetworkException(message.toStdString());
}

QCoro::Task<std::shared_ptr<KtxPoolTexture>> ThreeJsKtxLoader::fromNetwork(QString url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw std::invalid_argument("KTX textures are loaded over http(s) only");
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(kTransferTimeout.count()));
    QNetworkReply *reply = m_network.get(request);
    const ReplyRelease release(reply);
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&tooLarge, reply](qint64 received, qint64 total) {
                         if (received > kMaxFileBytes || total > kMaxFileBytes) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    if (!reply->isFinished()) {
        auto finished = qCoro(reply).waitForFinished();
        co_await finished;
    }
    if (tooLarge) {
        throw KtxFormatError("KTX file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        co_return std::shared_ptr<KtxPoolTexture>();
    }
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty()) {
        co_return std::shared_ptr<KtxPoolTexture>();
    }
    // Inflating and reading a file of up to kMaxFileBytes would stall the UI thread, so it runs
    // on the pool. The task holds a copy of the loader: only the rate is read, and the copy
    // stays valid even if this coroutine is dropped while the parse runs.
    auto parsing = QtConcurrent::run([loader = *this, bytes] { return loader.parse(bytes); });
    std::shared_ptr<KtxPoolTexture> texture;
    try {
        texture = co_await parsing;
    } catch (const QUnhandledException &wrapped) {
        // The pool wraps errors that are not QExceptions; callers catch the reader's own kinds.
        if (wrapped.exception()) {
            std::rethrow_exception(wrapped.exception());
        }
        throw;
    }
    co_return texture;
}

std::shared_ptr<KtxPoolTexture> ThreeJsKtxLoader::parse(const QByteArray &bytes) const
{
    auto texture =
        std::make_shared<KtxPoolTexture>(KtxContainer::parse(gunzipKtx(bytes, kMaxFileBytes)));
    const KtxContainer &container = texture->container();
    QVariantMap metadata;
    for (auto it = container.metadata.cbegin(); it != container.metadata.cend(); ++it) {
        metadata.insert(it.key(), it.value());
    }
    texture->userData.insert(QStringLiteral("ktxMetadata"), metadata);
    setTextureSizeInfo(*texture,
                       textureSizeInfo(container.width, container.height, container.metadata));
    texture->userData.insert(QStringLiteral("isKtxTexture"), true);
    return texture;
}

TextureSizeInfo ThreeJsKtxLoader::textureSizeInfo(int width, int height,
                                                  const QHash<QString, double> &metadata) const
{
    TextureSizeInfo info;
    info.textureSize = QSize(width / 4 * 4, height / 4 * 4);
    const double originalWidth = metadata.value(QStringLiteral("OriginalWidth"), 0);
    const double originalHeight = metadata.value(QStringLiteral("OriginalHeight"), 0);
    if (usableSide(originalWidth) && usableSide(originalHeight)) {
        info.sourceImageSize = QSize(static_cast<int>(roundHalfAway(originalWidth)),
                                     static_cast<int>(roundHalfAway(originalHeight)));
    } else if (m_rate != 1.0) {
        const QSizeF aligned = alignWithKnownSizes(info.textureSize.width() / m_rate,
                                                   info.textureSize.height() / m_rate);
        info.sourceImageSize = QSize(static_cast<int>(roundHalfAway(aligned.width())),
                                     static_cast<int>(roundHalfAway(aligned.height())));
    } else {
        info.sourceImageSize = info.textureSize;
    }
    return info;
}

QSizeF ThreeJsKtxLoader::alignWithKnownSizes(double width, double height) const
{
    const double tolerance = 4 / m_rate;
    for (const auto &known : kKnownSizes) {
        const double dw = known[0] - width;
        const double dh = known[1] - height;
        if (dw >= 0 && dw < tolerance && dh >= 0 && dh < tolerance) {
            return QSizeF(known[0], known[1]);
        }
    }
    const double roundedWidth = roundHalfAway(width);
    const double roundedHeight = roundHalfAway(height);
    if (!std::isfinite(width) || !std::isfinite(height) || std::abs(roundedWidth - width) >= 1 ||
        std::abs(roundedHeight - height) >= 1) {
        kestrum::core::productionPrint(QStringLiteral("KTX original size approximated: ") +
                                       QString::number(width) + QStringLiteral(" x ") +
                                       QString::number(height));
        return QSizeF(width, height);
    }
    return QSizeF(roundedWidth, roundedHeight);
}

SharedTexturePool::KtxLoader ThreeJsKtxLoader::forPool(QNetworkAccessManager &network,
                                                       kestrum::core::Clock &clock)
{
    return [network = &network, clock = &clock](const QString &url, double rate) {
        return loadForPool(network, clock, url, rate);
    };
}

} // namespace halvane
