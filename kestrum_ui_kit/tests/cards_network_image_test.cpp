#include "kit_test_support.h"

#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/cards/ui_kit_network_image.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QSignalSpy>

using namespace kestrum::ui_kit;
using namespace kit_test;
using testing_support::HttpResponse;

namespace {

QByteArray pngOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

HttpResponse png(QSize size, QColor color)
{
    return HttpResponse::text(200, pngOf(size, color), "image/png");
}

TEST(NetworkImageCache, LoadsOnceForEveryoneAndKeepsTheImage)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/a.png", png(QSize(4, 3), Qt::red));
    NetworkImageCache cache;
    const QUrl url = server.url(QStringLiteral("/a.png"));
    cache.load(url);
    cache.load(url);
    EXPECT_EQ(cache.state(url), NetworkImageCache::State::loading);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return cache.state(url) == NetworkImageCache::State::loaded; }));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(cache.image(url)->size(), QSize(4, 3));
    EXPECT_EQ(cache.image(url)->pixelColor(0, 0), QColor(Qt::red));
    cache.load(url);
    testing_support::processEvents();
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(NetworkImageCache, FailuresAreRememberedWithAReason)
{
    struct Case
    {
        const char *name;
        HttpResponse response;
    };
    HttpResponse dropped = png(QSize(2, 2), Qt::blue);
    dropped.drop = HttpResponse::Drop::BeforeResponse;
    const Case cases[] = {
        {"not found", HttpResponse::text(404, "missing")},
        {"server error", HttpResponse::text(500, "boom")},
        {"not an image", HttpResponse::text(200, "<html>hello</html>", "text/html")},
        {"dropped", dropped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HttpTestServer server;
        server.route("GET", "/x.png", c.response);
        NetworkImageCache cache;
        QSignalSpy failed(&cache, &NetworkImageCache::failed);
        const QUrl url = server.url(QStringLiteral("/x.png"));
        cache.load(url);
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return cache.state(url) == NetworkImageCache::State::failed; }));
        EXPECT_FALSE(cache.error(url).isEmpty());
        EXPECT_EQ(failed.count(), 1);
        EXPECT_FALSE(cache.image(url).has_value());
        // A failed link is not fetched again until the failure is forgotten (the network layer
        // itself may retry a dropped connection once).
        const int asked = server.requestCount();
        cache.load(url);
        testing_support::processEvents();
        EXPECT_EQ(server.requestCount(), asked);
        cache.forgetFailure(url);
        cache.load(url);
        EXPECT_EQ(cache.state(url), NetworkImageCache::State::loading);
    }
}

TEST(NetworkImageCache, RefusesLocalLinksWithoutReadingThem)
{
    testing_support::TempTree tree;
    const QString path = tree.write(QStringLiteral("secret.png"), pngOf(QSize(2, 2), Qt::green));
    NetworkImageCache cache;
    for (const QUrl &url : {QUrl::fromLocalFile(path), QUrl(QStringLiteral("ftp://host/a.png")),
                            QUrl(QStringLiteral("not a link"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        cache.load(url);
        EXPECT_EQ(cache.state(url), NetworkImageCache::State::failed);
        EXPECT_EQ(cache.requestsStarted(), 0);
    }
}

TEST(NetworkImageCache, OversizedBodiesAndPicturesFail)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/big.png", png(QSize(400, 400), Qt::white));
    server.route("GET", "/wide.png", png(QSize(3000, 3000), Qt::white));
    NetworkImageCache cache;
    cache.setMaxBodyBytes(64);
    const QUrl big = server.url(QStringLiteral("/big.png"));
    cache.load(big);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return cache.state(big) == NetworkImageCache::State::failed; }));
    EXPECT_EQ(cache.error(big), QStringLiteral("Image too large"));

    NetworkImageCache small;
    small.setMaxCacheBytes(1024 * 1024);
    const QUrl wide = server.url(QStringLiteral("/wide.png"));
    small.load(wide);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return small.state(wide) == NetworkImageCache::State::failed; }));
}

TEST(NetworkImageCache, StalledTransferFailsAsTimedOut)
{
    testing_support::HttpTestServer server;
    HttpResponse stalled = png(QSize(64, 64), Qt::white);
    stalled.drop = HttpResponse::Drop::HoldMidBody;
    server.route("GET", "/stalled.png", stalled);
    NetworkImageCache cache;
    cache.setTransferTimeoutMs(200);
    const QUrl url = server.url(QStringLiteral("/stalled.png"));
    cache.load(url);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return cache.state(url) == NetworkImageCache::State::failed; }));
    EXPECT_EQ(cache.error(url), QStringLiteral("Image load timed out"));
}

TEST(NetworkImageCache, EvictsTheOldestBeyondItsBudget)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/1.png", png(QSize(100, 100), Qt::red));
    server.route("GET", "/2.png", png(QSize(100, 100), Qt::green));
    NetworkImageCache cache;
    cache.setMaxCacheBytes(100 * 100 * 4 + 10);
    const QUrl first = server.url(QStringLiteral("/1.png"));
    const QUrl second = server.url(QStringLiteral("/2.png"));
    cache.load(first);
    ASSERT_TRUE(testing_support::waitUntil([&] { return cache.image(first).has_value(); }));
    cache.load(second);
    ASSERT_TRUE(testing_support::waitUntil([&] { return cache.image(second).has_value(); }));
    EXPECT_FALSE(cache.image(first).has_value());
    EXPECT_LE(cache.cachedBytes(), 100 * 100 * 4 + 10);
}

TEST(NetworkImage, DrawsTheLoadedPictureOrTheFallback)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/ok.png", png(QSize(8, 8), QColor(0, 0, 255)));
    server.route("GET", "/gone.png", HttpResponse::text(404, "gone"));
    KitWindow host;
    NetworkImageCache cache;
    NetworkImageCache::install(host.window.get(), &cache);
    auto *ok =
        new UIKitNetworkImage(server.url(QStringLiteral("/ok.png")), true, host.window.get());
    ok->setGeometry(0, 0, 40, 40);
    auto *gone =
        new UIKitNetworkImage(server.url(QStringLiteral("/gone.png")), true, host.window.get());
    gone->setGeometry(50, 0, 40, 40);
    ok->show();
    gone->show();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return ok->isLoaded() && gone->showsFallback(); }));
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, ok, QPoint(20, 20)), qRgb(0, 0, 255)));
    EXPECT_FALSE(near(pixelOf(image, gone, QPoint(2, 2)), qRgb(0, 0, 255)));
}

} // namespace
