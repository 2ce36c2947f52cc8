#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "frame_download_test_support.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kestrum::common;
using frame_download_test::containerBytes;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

using frame_download_test::keyAt;

QByteArray v1Labels(const QByteArray &categories)
{
    return containerBytes(1, "{\"_total_points\":" + QByteArray::number(categories.size()) + "}",
                          categories);
}

std::vector<quint8> categoriesOf(const LabelsLoaderState &state, const LidarFrameKey &key)
{
    const auto &array = *state.labels.data->at(key).labels().array;
    return {array.begin(), array.end()};
}

std::vector<quint16> instanceIdsOf(const LabelsLoaderState &state, const LidarFrameKey &key)
{
    const auto &array = *state.labels.data->at(key).instanceIds().array;
    return {array.begin(), array.end()};
}

class LabelsLoader : public ::testing::Test
{
protected:
    LabelsLoader()
    {
        m_previousSink =
            platform::setDebugPrintSink([this](const QString &line) { printed.append(line); });
        cubit.listen(&context, [this](const LabelsLoaderState &state) { published.append(state); });
    }
    ~LabelsLoader() override { platform::setDebugPrintSink(m_previousSink); }

    QUrl url(const QString &path) const { return server.url(path); }
    void run(QCoro::Task<void> task)
    {
        QCoro::waitFor(std::move(task));
        testing_support::processEvents();
    }
    bool printedContaining(const QString &text) const
    {
        return std::any_of(printed.begin(), printed.end(),
                           [&](const QString &line) { return line.contains(text); });
    }

    HttpTestServer server;
    QObject context;
    LabelsLoaderCubit cubit{LabelsLoaderCubit::Options{}};
    QList<LabelsLoaderState> published;
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
};

} // namespace

TEST_F(LabelsLoader, InitWithNoFramesPublishesEmptyLabelsOnce)
{
    cubit.init({});
    EXPECT_TRUE(cubit.state().labels.isIdle());
    EXPECT_TRUE(testing_support::waitUntil([&] { return cubit.state().labels.hasData(); }));
    EXPECT_TRUE(cubit.state().labels.data->empty());
    EXPECT_FALSE(cubit.state().labels.inProgress);
    cubit.init({{keyAt(1), url("/a.kll")}});
    testing_support::processEvents(10);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LabelsLoader, MissingFileBecomesASilentErrorOfItsFrame)
{
    server.route("GET", "/0.kll", HttpResponse::text(200, v1Labels("\x01\x02\x03")));
    server.route("GET", "/1.kll", HttpResponse::text(200, v1Labels("\x04")));
    server.route("GET", "/2.kll", HttpResponse::text(404, "<Error><Code>NoSuchKey</Code></Error>"));
    server.route("GET", "/3.kll", HttpResponse::text(500, "boom"));
    run(cubit.loadLabels({{keyAt(0), url("/0.kll")},
                          {keyAt(1), url("/1.kll")},
                          {keyAt(2), url("/2.kll")},
                          {keyAt(3), url("/3.kll")}}));
    const auto &state = cubit.state();
    ASSERT_TRUE(state.labels.hasData());
    EXPECT_EQ(state.labels.data->size(), 2u);
    EXPECT_EQ(categoriesOf(state, keyAt(0)), (std::vector<quint8>{1, 2, 3}));
    EXPECT_EQ(instanceIdsOf(state, keyAt(0)), (std::vector<quint16>{0, 0, 0}));
    EXPECT_EQ(state.errorsByFrameKey.size(), 2u);
    EXPECT_EQ(state.errorsByFrameKey.at(keyAt(2)).uri, url("/2.kll"));
    EXPECT_TRUE(state.retryingKeys.empty());
    EXPECT_FALSE(state.labels.inProgress);
    // Only the server error is reported.
    EXPECT_FALSE(printedContaining("HTTP error 404"));
    EXPECT_TRUE(printedContaining("HTTP error 500"));
    // Published: in progress, then the result.
    ASSERT_EQ(published.size(), 2);
    EXPECT_TRUE(published[0].labels.inProgress);
    EXPECT_EQ(published[1], state);
}

TEST_F(LabelsLoader, ReadsVersion2FilesWithTheirInstanceMaps)
{
    const QByteArray metadata =
        R"({"_total_points":4,"_format_version":2,"instance_map":{"1":"car","7":"Fußgänger","x":"ignored"}})";
    server.route("GET", "/v2.kll",
                 HttpResponse::text(
                     200, containerBytes(
                              2, metadata,
                              QByteArray("\x05\x01\x00\x06\x07\x00\x07\x01\x00\x00\x00\x00", 12))));
    run(cubit.loadLabels({{keyAt(4), url("/v2.kll")}}));
    const auto &state = cubit.state();
    EXPECT_EQ(categoriesOf(state, keyAt(4)), (std::vector<quint8>{5, 6, 7, 0}));
    EXPECT_EQ(instanceIdsOf(state, keyAt(4)), (std::vector<quint16>{1, 7, 1, 0}));
    EXPECT_EQ(state.instanceMapByFrameKey.at(keyAt(4)),
              (InstanceMap{{1, "car"}, {7, "Fußgänger"}}));
}

TEST_F(LabelsLoader, FramesSharingAnAddressAndUnreadableFilesStillEndTheLoad)
{
    server.route("GET", "/shared.kll", HttpResponse::text(200, v1Labels("\x09\x08")));
    // The body breaks off after the metadata: the array fails.
    auto broken = HttpResponse::text(200, v1Labels(QByteArray(4000, 1)));
    broken.drop = HttpResponse::Drop::MidBody;
    server.route("GET", "/short.kll", broken);
    server.route("GET", "/garbage.kll", HttpResponse::text(200, "not a container"));
    run(cubit.loadLabels({{keyAt(0), url("/shared.kll")},
                          {keyAt(1), url("/shared.kll")},
                          {keyAt(2), url("/short.kll")},
                          {keyAt(3), url("/garbage.kll")}}));
    const auto &state = cubit.state();
    ASSERT_TRUE(state.labels.hasData());
    EXPECT_FALSE(state.labels.inProgress);
    EXPECT_EQ(categoriesOf(state, keyAt(0)), (std::vector<quint8>{9, 8}));
    EXPECT_EQ(categoriesOf(state, keyAt(1)), (std::vector<quint8>{9, 8}));
    // Editing one frame's labels in place leaves the other's alone.
    EXPECT_NE(state.labels.data->at(keyAt(0)).labels().array,
              state.labels.data->at(keyAt(1)).labels().array);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(state.errorsByFrameKey.size(), 2u);
    EXPECT_TRUE(state.errorsByFrameKey.contains(keyAt(2)));
    EXPECT_TRUE(state.errorsByFrameKey.contains(keyAt(3)));
}

TEST_F(LabelsLoader, HistoryReloadBlanksFramesItDoesNotLoad)
{
    server.route("GET", "/a.kll", HttpResponse::text(200, v1Labels("\x01\x01")));
    server.route(
        "GET", "/b.kll",
        HttpResponse::text(
            200, containerBytes(
                     2, R"({"_total_points":3,"_format_version":2,"instance_map":{"2":"bus"}})",
                     QByteArray("\x03\x02\x00\x03\x02\x00\x03\x02\x00", 9))));
    server.route("GET", "/a-old.kll", HttpResponse::text(200, v1Labels("\x05\x05")));
    cubit.init({{keyAt(0), url("/a.kll")}, {keyAt(1), url("/b.kll")}});
    ASSERT_TRUE(testing_support::waitUntil([&] { return cubit.initialLabels().has_value(); }));
    run(cubit.loadLabels({{keyAt(0), url("/a-old.kll")}}));
    const auto &state = cubit.state();
    EXPECT_EQ(categoriesOf(state, keyAt(0)), (std::vector<quint8>{5, 5}));
    EXPECT_EQ(categoriesOf(state, keyAt(1)), (std::vector<quint8>{0, 0, 0}));
    EXPECT_EQ(instanceIdsOf(state, keyAt(1)), (std::vector<quint16>{0, 0, 0}));
    EXPECT_EQ(state.instanceMapByFrameKey.at(keyAt(1)), (InstanceMap{{2, "bus"}}));
    EXPECT_TRUE(state.errorsByFrameKey.empty());

    cubit.restoreInitialLabels();
    EXPECT_EQ(categoriesOf(cubit.state(), keyAt(0)), (std::vector<quint8>{1, 1}));
}

TEST_F(LabelsLoader, RetryLoadsFailedFramesAndIgnoresUnknownOnes)
{
    server.route("GET", "/ok.kll", HttpResponse::text(200, v1Labels("\x01")));
    server.enqueue(HttpResponse::text(503, "busy"));
    run(cubit.loadLabels({{keyAt(0), url("/flaky.kll")}, {keyAt(1), url("/ok.kll")}}));
    ASSERT_TRUE(cubit.state().errorsByFrameKey.contains(keyAt(0)));

    const int requests = server.requestCount();
    const auto before = cubit.state();
    run(cubit.retry({keyAt(9)}));
    EXPECT_EQ(cubit.state(), before);
    EXPECT_EQ(server.requestCount(), requests);

    server.route("GET", "/flaky.kll", HttpResponse::text(200, v1Labels("\x02\x02")));
    published.clear();
    run(cubit.retry({keyAt(0)}));
    const auto &state = cubit.state();
    EXPECT_TRUE(state.errorsByFrameKey.empty());
    EXPECT_EQ(categoriesOf(state, keyAt(0)), (std::vector<quint8>{2, 2}));
    EXPECT_EQ(categoriesOf(state, keyAt(1)), (std::vector<quint8>{1}));
    EXPECT_FALSE(state.labels.inProgress);
    EXPECT_TRUE(state.retryingKeys.empty());
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(published[0].retryingKeys, std::set<LidarFrameKey>{keyAt(0)});
    EXPECT_TRUE(published[0].labels.inProgress);
}

TEST_F(LabelsLoader, NewLoadDropsAWaitingRetry)
{
    server.route("GET", "/a.kll", HttpResponse::text(200, v1Labels("\x01")));
    run(cubit.loadLabels({{keyAt(0), url("/a.kll")}}));
    auto slow = HttpResponse::text(200, v1Labels("\x07"));
    slow.delayMs = 300;
    server.enqueue(slow);
    auto retry = cubit.retry({keyAt(0)});
    ASSERT_TRUE(server.waitForRequests(2));
    server.route("GET", "/b.kll", HttpResponse::text(200, v1Labels("\x03")));
    run(cubit.loadLabels({{keyAt(1), url("/b.kll")}}));
    QCoro::waitFor(std::move(retry));
    QThread::msleep(350);
    testing_support::processEvents(10);
    const auto &state = cubit.state();
    EXPECT_FALSE(state.labels.data->contains(keyAt(0)));
    EXPECT_EQ(categoriesOf(state, keyAt(1)), (std::vector<quint8>{3}));
    EXPECT_TRUE(state.retryingKeys.empty());
}

TEST_F(LabelsLoader, RestoreBeforeTheFirstLoadPublishesNoValue)
{
    auto slow = HttpResponse::text(200, v1Labels("\x01"));
    slow.delayMs = 200;
    server.route("GET", "/a.kll", slow);
    cubit.init({{keyAt(0), url("/a.kll")}});
    cubit.restoreInitialLabels();
    EXPECT_FALSE(cubit.state().labels.hasData());
    EXPECT_FALSE(cubit.state().labels.inProgress);
    cubit.close();
    testing_support::processEvents(10);
}

TEST_F(LabelsLoader, DestroyingTheHolderMidLoadEndsQuietly)
{
    auto slow = HttpResponse::text(200, v1Labels("\x01"));
    slow.delayMs = 100;
    server.route("GET", "/a.kll", slow);
    auto *doomed = new LabelsLoaderCubit(LabelsLoaderCubit::Options{});
    auto load = doomed->loadLabels({{keyAt(0), url("/a.kll")}});
    auto retry = doomed->retry({keyAt(0)});
    ASSERT_TRUE(server.waitForRequests(1));
    delete doomed;
    QCoro::waitFor(std::move(load));
    QCoro::waitFor(std::move(retry));
    QThread::msleep(150);
    testing_support::processEvents(10);
}
