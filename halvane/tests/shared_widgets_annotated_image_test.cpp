#include "halvane/shared_widgets/annotated_image_bloc.h"
#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_ui_kit/cards/network_image_cache.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>

#include <gtest/gtest.h>

using testing_support::HttpResponse;

namespace halvane {
namespace {

HttpResponse delayedPng(QSize size, int delayMs = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    HttpResponse response = HttpResponse::text(200, bytes, "image/png");
    response.delayMs = delayMs;
    return response;
}

// Drives a loader request to its end on the event loop.
struct LoadResult
{
    std::optional<QImage> image;
    std::optional<QString> error;
    bool done = false;
};

QCoro::Task<void> load(NetworkImageLoader &loader, QString url, std::shared_ptr<LoadResult> out)
{
    try {
        auto task = loader.loadImage(url);
        out->image = co_await task;
    } catch (const std::exception &e) {
        out->error = QString::fromUtf8(e.what());
    }
    out->done = true;
}

TEST(NetworkImageLoaderTest, RunsTenAtATimeFirstInFirstOut)
{
    testing_support::HttpTestServer server;
    for (int i = 0; i < 12; ++i) {
        server.route("GET", QByteArray("/img") + QByteArray::number(i) + ".png",
                     delayedPng(QSize(2 + i, 2), i < 10 ? 80 : 0));
    }
    kestrum::ui_kit::NetworkImageCache cache;
    NetworkImageLoader loader(cache);
    QStringList started;
    QObject::connect(&loader, &NetworkImageLoader::loadStarted,
                     [&started](const QString &url) { started << url; });
    QStringList urls;
    std::vector<std::shared_ptr<LoadResult>> results;
    std::vector<QCoro::Task<void>> tasks;
    for (int i = 0; i < 12; ++i) {
        urls << server.url(QStringLiteral("/img%1.png").arg(i)).toString();
        results.push_back(std::make_shared<LoadResult>());
        tasks.push_back(load(loader, urls.back(), results.back()));
    }
    EXPECT_EQ(loader.runningCount(), 10);
    EXPECT_EQ(loader.queuedCount(), 2);
    EXPECT_EQ(started, urls.mid(0, 10));
    // A second caller of a queued URL shares its request.
    auto shared = std::make_shared<LoadResult>();
    auto sharedTask = load(loader, urls[11], shared);
    EXPECT_EQ(loader.queuedCount(), 2);

    ASSERT_TRUE(testing_support::waitUntil([&] {
        return std::all_of(results.begin(), results.end(), [](auto &r) { return r->done; }) &&
               shared->done;
    }));
    EXPECT_EQ(started, urls); // the last two started in arrival order
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(results[i]->image) << i;
        EXPECT_EQ(results[i]->image->width(), 2 + i);
    }
    EXPECT_EQ(shared->image->width(), 13);
    EXPECT_EQ(loader.runningCount(), 0);
}

TEST(NetworkImageLoaderTest, FailureCompletesWithErrorAndCancelTakesQueuedOut)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/missing.png", HttpResponse::text(404, "no"));
    for (int i = 0; i < 10; ++i) {
        server.route("GET", QByteArray("/slow") + QByteArray::number(i) + ".png",
                     delayedPng({2, 2}, 60));
    }
    kestrum::ui_kit::NetworkImageCache cache;
    NetworkImageLoader loader(cache);
    auto missing = std::make_shared<LoadResult>();
    auto missingTask = load(loader, server.url(QStringLiteral("/missing.png")).toString(), missing);
    ASSERT_TRUE(testing_support::waitUntil([&] { return missing->done; }));
    EXPECT_TRUE(missing->error.has_value());

    std::vector<QCoro::Task<void>> tasks;
    std::vector<std::shared_ptr<LoadResult>> slow;
    for (int i = 0; i < 10; ++i) {
        slow.push_back(std::make_shared<LoadResult>());
        tasks.push_back(
            load(loader, server.url(QStringLiteral("/slow%1.png").arg(i)).toString(), slow.back()));
    }
    auto queued = std::make_shared<LoadResult>();
    const QString queuedUrl = server.url(QStringLiteral("/never.png")).toString();
    auto queuedTask = load(loader, queuedUrl, queued);
    loader.cancelLoad(queuedUrl);
    testing_support::processEvents();
    EXPECT_TRUE(queued->done);
    EXPECT_EQ(queued->error, QStringLiteral("Image load cancelled"));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::all_of(slow.begin(), slow.end(), [](auto &r) { return r->done; }); }));
    EXPECT_EQ(loader.queuedCount(), 0);
}

TEST(NetworkImageLoaderTest, StalledTransferTimesOutAndTheNextQueuedStarts)
{
    testing_support::HttpTestServer server;
    HttpResponse stalled = delayedPng({4, 4});
    stalled.drop = HttpResponse::Drop::HoldMidBody;
    for (int i = 0; i < 10; ++i)
        server.route("GET", QByteArray("/stall") + QByteArray::number(i) + ".png", stalled);
    server.route("GET", "/after.png", delayedPng({3, 3}));
    kestrum::ui_kit::NetworkImageCache cache;
    cache.setTransferTimeoutMs(300);
    NetworkImageLoader loader(cache);
    std::vector<QCoro::Task<void>> tasks;
    std::vector<std::shared_ptr<LoadResult>> results;
    QStringList urls;
    for (int i = 0; i < 10; ++i) {
        results.push_back(std::make_shared<LoadResult>());
        // Signed links: their query must not reach the error text.
        urls << server.url(QStringLiteral("/stall%1.png?X-Amz-Signature=secret%1").arg(i))
                    .toString();
        tasks.push_back(load(loader, urls.back(), results.back()));
    }
    auto after = std::make_shared<LoadResult>();
    const QString afterUrl = server.url(QStringLiteral("/after.png")).toString();
    auto afterTask = load(loader, afterUrl, after);
    EXPECT_EQ(loader.queuedCount(), 1);
    // A running load cannot be cancelled.
    loader.cancelLoad(urls.front());
    EXPECT_EQ(loader.runningCount(), 10);

    // The stalled ones end one by one; the queued one starts after the first of them.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return after->done && std::all_of(results.begin(), results.end(),
                                              [](const auto &r) { return r->done; });
        },
        5000));
    ASSERT_TRUE(after->image.has_value());
    for (const auto &result : results) {
        ASSERT_TRUE(result->done);
        ASSERT_TRUE(result->error.has_value());
        EXPECT_EQ(*result->error, QStringLiteral("Image load timed out"));
        EXPECT_FALSE(result->error->contains(QStringLiteral("secret")));
    }
}

TEST(NetworkImageLoaderTest, CancelledUrlIsQueuedAnewWhenAskedAgain)
{
    testing_support::HttpTestServer server;
    for (int i = 0; i < 10; ++i)
        server.route("GET", QByteArray("/busy") + QByteArray::number(i) + ".png",
                     delayedPng({2, 2}, 150));
    server.route("GET", "/later.png", delayedPng({5, 5}));
    kestrum::ui_kit::NetworkImageCache cache;
    NetworkImageLoader loader(cache);
    std::vector<QCoro::Task<void>> tasks;
    std::vector<std::shared_ptr<LoadResult>> busy;
    for (int i = 0; i < 10; ++i) {
        busy.push_back(std::make_shared<LoadResult>());
        tasks.push_back(
            load(loader, server.url(QStringLiteral("/busy%1.png").arg(i)).toString(), busy.back()));
    }
    const QString laterUrl = server.url(QStringLiteral("/later.png")).toString();
    auto first = std::make_shared<LoadResult>();
    auto firstTask = load(loader, laterUrl, first);
    loader.cancelLoad(laterUrl);
    EXPECT_EQ(loader.queuedCount(), 0);
    auto second = std::make_shared<LoadResult>();
    auto secondTask = load(loader, laterUrl, second);
    EXPECT_EQ(loader.queuedCount(), 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return second->done; }));
    EXPECT_EQ(first->error, QStringLiteral("Image load cancelled"));
    ASSERT_TRUE(second->image.has_value());
    EXPECT_EQ(second->image->width(), 5);
}

TEST(AnnotatedImageThumbnails, ChoosesTheLargestThatFits)
{
    const QStringList sized{QStringLiteral("https://cdn.test/items/t/100x75/a.jpg"),
                            QStringLiteral("https://cdn.test/items/t/400x300/a.jpg"),
                            QStringLiteral("https://cdn.test/items/t/800x600/a.jpg")};
    const QString item = QStringLiteral("https://cdn.test/items/full/a.jpg");
    struct Case
    {
        const char *name;
        QStringList thumbnails;
        std::optional<double> size;
        bool useThumbnails;
        QString expected;
    } cases[] = {
        {"fits 400", sized, 500, true, sized[1]},
        {"all wider: the first", sized, 50, true, sized[0]},
        {"exactly 800", sized, 800, true, sized[2]},
        {"focus rectangle: the item", sized, 500, false, item},
        {"no size: the item", sized, std::nullopt, true, item},
        {"video thumbnail wins",
         {sized[0], QStringLiteral("https://cdn.test/items/clip.MP4"), sized[2]},
         1000,
         true,
         QStringLiteral("https://cdn.test/items/clip.MP4")},
        {"too few parts: the item", {QStringLiteral("thumb.jpg")}, 500, true, item},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            AnnotatedImageBloc::urlFromThumbnails(item, c.thumbnails, c.size, c.useThumbnails),
            c.expected);
    }
}

TEST(AnnotatedImageThumbnails, RecordingItemsGetFourDerivedThumbnails)
{
    const QString url = QStringLiteral("https://store.test/DROID/full/ep7/recordings/MP4/cam0.mp4");
    const auto derived = AnnotatedImageBloc::deriveThumbnailUrls(url, std::nullopt, std::nullopt);
    ASSERT_TRUE(derived);
    ASSERT_EQ(derived->size(), 4);
    EXPECT_EQ(derived->at(0),
              QStringLiteral("https://store.test/DROID/full/ep7/thumbnail-100.webp"));
    EXPECT_EQ(AnnotatedImageBloc::urlFromThumbnails(url, derived, 300, true),
              QStringLiteral("https://store.test/DROID/full/ep7/thumbnail-200.webp"));
    // Without the recordings marker: the video thumbnail alone, else the list unchanged.
    EXPECT_EQ(AnnotatedImageBloc::deriveThumbnailUrls(QStringLiteral("https://a.test/x.jpg"),
                                                      QStringList{},
                                                      QStringLiteral("https://a.test/v.jpg")),
              QStringList{QStringLiteral("https://a.test/v.jpg")});
    EXPECT_EQ(AnnotatedImageBloc::deriveThumbnailUrls(QStringLiteral("https://a.test/x.jpg"),
                                                      std::nullopt, std::nullopt),
              std::nullopt);
}

class AnnotatedImageBlocTest : public ::testing::Test
{
protected:
    std::vector<AnnotatedImageState> statesOf(AnnotatedImageBloc &bloc)
    {
        auto states = std::make_shared<std::vector<AnnotatedImageState>>();
        bloc.listen(&m_context, [states](const AnnotatedImageState &s) { states->push_back(s); });
        m_states = states;
        return {};
    }

    testing_support::HttpTestServer server;
    kestrum::ui_kit::NetworkImageCache cache;
    NetworkImageLoader loader{cache};
    QObject m_context;
    std::shared_ptr<std::vector<AnnotatedImageState>> m_states;
};

TEST_F(AnnotatedImageBlocTest, StatesByUrlKind)
{
    server.route("GET", "/items/t/100x75/a.png", delayedPng({10, 7}));
    server.route("GET", "/items/t/400x300/a.png", delayedPng({40, 30}));
    server.route("GET", "/broken.png", HttpResponse::text(500, "no"));
    const QStringList thumbs{server.url(QStringLiteral("/items/t/100x75/a.png")).toString(),
                             server.url(QStringLiteral("/items/t/400x300/a.png")).toString()};
    const QString item = server.url(QStringLiteral("/items/full/a.png")).toString();

    AnnotatedImageBloc bloc(loader);
    statesOf(bloc);
    // A size change before anything loaded is ignored.
    bloc.add(AnnotateImageSizeChanged{item, thumbs, 500});
    bloc.add(AnnotatedImageNetworkImageRequested{item, thumbs, 150, true});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return bloc.state().kind == AnnotatedImageStateKind::success; }));
    EXPECT_EQ(m_states->front().kind, AnnotatedImageStateKind::loading);
    EXPECT_EQ(bloc.state().image.width(), 10);
    EXPECT_EQ(bloc.chosenUrl(), thumbs[0]);

    // More space: the better thumbnail, without a loading state in between.
    const std::size_t before = m_states->size();
    bloc.add(AnnotateImageSizeChanged{item, thumbs, 500});
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().image.width() == 40; }));
    testing_support::processEvents();
    for (std::size_t i = before; i < m_states->size(); ++i) {
        EXPECT_NE((*m_states)[i].kind, AnnotatedImageStateKind::loading);
    }

    struct Case
    {
        const char *name;
        QString url;
        AnnotatedImageStateKind expected;
    } cases[] = {
        {"video", QStringLiteral("https://a.test/clip.mp4"),
         AnnotatedImageStateKind::useVideoThumbnail},
        {"upper-case JPG is neither", QStringLiteral("https://a.test/photo.JPG"),
         AnnotatedImageStateKind::useWidgetThatLoadsByItSelf},
        {"failed plain image", server.url(QStringLiteral("/broken.png")).toString(),
         AnnotatedImageStateKind::failure},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedImageBloc other(loader);
        other.add(AnnotatedImageNetworkImageRequested{c.url, std::nullopt, 300, true});
        ASSERT_TRUE(testing_support::waitUntil([&] { return other.state().kind == c.expected; }));
    }
}

} // namespace
} // namespace halvane
