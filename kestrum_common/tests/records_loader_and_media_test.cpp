#include "kestrum_api/models/dataset.h"
#include "kestrum_common/records/file_loader.h"
#include "kestrum_common/records/input_media.h"
#include "kestrum_common/records/selected_file.h"
#include "kestrum_common/records/shared_enums.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace kestrum::common;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;
using testing_support::runTask;

TEST(RecordsFileLoader, FetchesBytesAndKeepsOneCharacterPerByte)
{
    HttpTestServer server;
    server.route("GET", "/cuboids.json", HttpResponse::text(200, QByteArray("\xC3\xA9", 2)));
    FileLoader loader;
    const QByteArray bytes = runTask(
        loader.loadFromInternetAndCache({true}, server.url(QStringLiteral("/cuboids.json"))));
    EXPECT_EQ(bytes, QByteArray("\xC3\xA9", 2));
    const QString text = runTask(loader.loadFromInternetAndCacheAsString(
        {false}, server.url(QStringLiteral("/cuboids.json"))));
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text.at(0).unicode(), 195);
    EXPECT_EQ(text.at(1).unicode(), 169);
    // The cache option is not used: every call fetches.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST(RecordsFileLoader, FailuresReachTheCaller)
{
    struct Case
    {
        const char *name;
        HttpResponse response;
    };
    HttpResponse dropped = HttpResponse::text(200, QByteArray(4096, 'x'));
    dropped.drop = HttpResponse::Drop::MidBody;
    HttpResponse closed;
    closed.drop = HttpResponse::Drop::BeforeResponse;
    const Case cases[] = {
        {"not found", HttpResponse::text(404, "missing")},
        {"server error", HttpResponse::text(500, "boom")},
        {"cut mid body", dropped},
        {"closed without answer", closed},
        {"over the size limit", HttpResponse::text(200, QByteArray(4096, 'y'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server;
        server.enqueue(c.response);
        FileLoader loader(1024);
        EXPECT_THROW(runTask(loader.loadFromInternetAndCache({}, server.url(QStringLiteral("/f")))),
                     HttpClientError);
    }
}

TEST(RecordsFileLoader, FailuresNameTheLinkWithoutItsQuery)
{
    HttpTestServer server;
    server.route("GET", "/f.json", HttpResponse::text(403, "expired"));
    FileLoader loader;
    try {
        (void)runTask(loader.loadFromInternetAndCache(
            {}, server.url(QStringLiteral("/f.json?X-Amz-Signature=s3cr3t#k=s3cr3t"))));
        ADD_FAILURE() << "loaded";
    } catch (const HttpClientError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not load " +
                      server.url(QStringLiteral("/f.json")).toString().toStdString() +
                      ": HTTP status 403");
    }
    const ImageProvider provider = NetworkImageInputMedia{
        server.url(QStringLiteral("/p.png?X-Amz-Signature=s3cr3t")).toString(),
        {}}.getProvider();
    EXPECT_FALSE(provider.description.contains(QStringLiteral("s3cr3t")));
}

TEST(RecordsFileLoader, AServerThatStopsSendingEndsTheLoadWithAClearError)
{
    HttpTestServer server;
    HttpResponse held = HttpResponse::text(200, QByteArray(4096, 'x'));
    held.drop = HttpResponse::Drop::HoldMidBody;
    server.enqueue(held);
    kestrum::core::ManualClock clock;
    FileLoader loader(FileLoader::defaultMaxBytes, clock, std::chrono::seconds(10));
    bool done = false;
    std::exception_ptr failure;
    auto load = [&]() -> QCoro::Task<void> {
        try {
            auto loading = loader.loadFromInternetAndCache({}, server.url(QStringLiteral("/f")));
            (void)co_await loading;
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    QCoro::Task<void> running = load();
    ASSERT_TRUE(server.waitForRequests(1));
    testing_support::processEvents();
    clock.advance(std::chrono::milliseconds(9999));
    testing_support::processEvents();
    EXPECT_FALSE(done);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not load " + server.url(QStringLiteral("/f")).toString().toStdString() +
                      ": The download stalled: no data for 10000 ms");
    }
}

TEST(RecordsInputMedia, EqualityAndNetworkImageProvider)
{
    EXPECT_EQ(networkImage(QStringLiteral("http://a/b.png")),
              InputMedia(NetworkImageInputMedia{QStringLiteral("http://a/b.png"), std::nullopt}));
    EXPECT_NE(InputMedia(NetworkImageInputMedia{QStringLiteral("u"), QSize(1, 2)}),
              InputMedia(NetworkImageInputMedia{QStringLiteral("u"), QSize(2, 1)}));
    EXPECT_NE(InputMedia(NetworkVideoInputMedia{QUrl(QStringLiteral("u")), QSize(1, 2)}),
              InputMedia(NetworkTrajectoryJsonInputMedia{QUrl(QStringLiteral("u"))}));

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    HttpTestServer server;
    server.route("GET", "/p.png", HttpResponse::text(200, png, "image/png"));
    server.route("GET", "/bad.png", HttpResponse::text(200, "not a picture", "image/png"));

    const ImageProvider good =
        NetworkImageInputMedia{server.url(QStringLiteral("/p.png")).toString(), {}}.getProvider();
    EXPECT_EQ(runTask(good.load()).size(), QSize(3, 2));
    const ImageProvider bad =
        NetworkImageInputMedia{server.url(QStringLiteral("/bad.png")).toString(), {}}.getProvider();
    EXPECT_THROW(runTask(bad.load()), std::runtime_error);
}

TEST(RecordsSelectedFile, ReadsLazilyAndReportsUnreadableFiles)
{
    testing_support::TempTree tree;
    const QString path = tree.write(QStringLiteral("pick/scan.bin"), "abcdef");
    const SelectedFile file = SelectedFile::fromLocalPath(path);
    EXPECT_EQ(file.name, QStringLiteral("scan.bin"));
    EXPECT_EQ(file.getSize().result(), 6);
    EXPECT_EQ(file.readBytes().result(), QByteArray("abcdef"));
    auto stream = file.openRead();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->read(2), QByteArray("ab"));

    const SelectedFile gone = SelectedFile::fromLocalPath(tree.filePath(QStringLiteral("nope")));
    EXPECT_THROW(gone.readBytes().result(), FileReadError);
    EXPECT_EQ(gone.openRead(), nullptr);
}

TEST(RecordsDatasetId, FromServiceRecordNeedsOwnerName)
{
    kestrum::api::Dataset dataset;
    dataset.slug = QStringLiteral("roads");
    EXPECT_THROW((void)DatasetId::fromDataset(dataset), NullValueError);
    dataset.ownerName = QStringLiteral("acme");
    EXPECT_EQ(datasetId(dataset), (DatasetId{QStringLiteral("acme"), QStringLiteral("roads")}));
}

TEST(RecordsEnums, LayoutAndTypeTextForms)
{
    EXPECT_EQ(toString(Layout::grid), QStringLiteral("Layout.grid"));
    EXPECT_EQ(toString(Layout::kanban), QStringLiteral("Layout.kanban"));
    EXPECT_EQ(toString(Type::application), QStringLiteral("Type.application"));
}
