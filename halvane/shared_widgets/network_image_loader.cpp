#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "platform/console/url_scrub.h"

#include <QFuture>
#include <QPromise>
#include <QUrl>

#include <QCoroFuture>

#include <stdexcept>

namespace halvane {

struct NetworkImageLoader::Request
{
    QString url;
    QPromise<QImage> promise;
    QFuture<QImage> future;
};

namespace {

void failPromise(QPromise<QImage> &promise, const QString &error)
{
    promise.setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
    promise.finish();
}

} // namespace

NetworkImageLoader::NetworkImageLoader(kestrum::ui_kit::NetworkImageCache &cache, QObject *parent)
    : QObject(parent), m_cache(cache)
{
    connect(&m_cache, &kestrum::ui_kit::NetworkImageCache::loaded, this, [this](const QUrl &url) {
        const QString key = url.toString();
        const auto image = m_cache.image(url);
        if (image) {
            complete(key, &*image, {});
        } else {
            complete(key, nullptr, QStringLiteral("Image evicted before use"));
        }
    });
    connect(&m_cache, &kestrum::ui_kit::NetworkImageCache::failed, this,
            [this](const QUrl &url, const QString &error) {
                complete(url.toString(), nullptr, error);
            });
}

NetworkImageLoader::~NetworkImageLoader()
{
    for (auto &request : m_queue) {
        failPromise(request->promise, QStringLiteral("Image load cancelled"));
    }
    for (auto &list : m_running) {
        for (auto &request : list) {
            failPromise(request->promise, QStringLiteral("Image load cancelled"));
        }
    }
}

NetworkImageLoader *NetworkImageLoader::of(const QObject *context)
{
    return kestrum::common::findProvided<NetworkImageLoader>(context);
}

QCoro::Task<QImage> NetworkImageLoader::loadImage(const QString &url)
{
    std::shared_ptr<Request> request;
    for (const auto &queued : m_queue) {
        if (queued->url == url) {
            request = queued;
            break;
        }
    }
    if (!request) {
        request = std::make_shared<Request>();
        request->url = url;
        request->promise.start();
        request->future = request->promise.future();
        m_queue.push_back(request);
        if (m_runningCount < kMaxRunning) {
            start(request);
        }
    }
    QFuture<QImage> future = request->future;
    co_return co_await future;
}

void NetworkImageLoader::cancelLoad(const QString &url)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if ((*it)->url == url) {
            const auto request = *it;
            m_queue.erase(it);
            failPromise(request->promise, QStringLiteral("Image load cancelled"));
            return;
        }
    }
}

void NetworkImageLoader::start(std::shared_ptr<Request> request)
{
    m_queue.erase(std::find(m_queue.begin(), m_queue.end(), request));
    ++m_runningCount;
    m_running[request->url].push_back(request);
    Q_EMIT loadStarted(request->url);
    const QUrl url(request->url);
    // A remembered failure would answer at once; a new request tries again.
    if (m_cache.state(url) == kestrum::ui_kit::NetworkImageCache::State::failed) {
        m_cache.forgetFailure(url);
    }
    if (const auto image = m_cache.image(url)) {
        const QImage copy = *image;
        complete(request->url, &copy, {});
        return;
    }
    m_cache.load(url);
    if (m_cache.state(url) == kestrum::ui_kit::NetworkImageCache::State::failed) {
        complete(request->url, nullptr, m_cache.error(url));
    }
}

void NetworkImageLoader::complete(const QString &url, const QImage *image, const QString &error)
{
    const auto found = m_running.find(url);
    if (found == m_running.end()) {
        return;
    }
    const std::vector<std::shared_ptr<Request>> done = std::move(found.value());
    m_running.erase(found);
    for (const auto &request : done) {
        if (image != nullptr) {
            request->promise.addResult(*image);
            request->promise.finish();
        } else {
            // Transfer errors quote the link; a signed link's query is its credential.
            failPromise(request->promise, platform::withoutUrlSecrets(error));
        }
    }
    for (std::size_t i = 0; i < done.size(); ++i) {
        finishOne();
    }
}

void NetworkImageLoader::finishOne()
{
    --m_runningCount;
    if (!m_queue.empty() && m_runningCount < kMaxRunning) {
        start(m_queue.front());
    }
}

} // namespace halvane
