#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/utils/sequence_camera_images.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include "halvane/datasets/tests_gl/datasets_sequence_frame_loader_support.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/utils/http2_support_probe.h"
#include "kestrum_common/utils/http_client.h"
#include "testing/http_test_server.h"
#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using frame_loader_test::frameKeyAt;
using frame_loader_test::FrameSpec;
using frame_loader_test::pointFile;
using frame_loader_test::sequenceOf;
using halvane::sequences::FrameLoadStatus;
using halvane::sequences::LidarSequenceDataLoaderCubit;
using halvane::sequences::LidarSequenceDataLoaderState;
using halvane::sequences::noDataPlaceholderImageUrl;
using halvane::sequences::SequenceDetail;
using halvane::sequences::SequenceViewerPerformanceLogger;
using kestrum::common::LidarFrameKey;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::HttpTestServer;

namespace {

const std::vector<float> kFrameLoaderUnitPoints = {1.0f, 2.0f, 3.0f, -4.0f, 0.5f, 8.0f};

// Every state the loader publishes, in order, with what the test needs from each.
struct FrameLoaderRun
{
    QObject context;
    SequenceViewerPerformanceLogger perfLogger{false};
    QStringList printed;
    std::unique_ptr<LidarSequenceDataLoaderCubit> loader;
    std::vector<LidarSequenceDataLoaderState> states;

    void start(std::shared_ptr<const SequenceDetail> detail,
               LidarSequenceDataLoaderCubit::Options options = {})
    {
        options.print = [this](const QString &text) { printed.append(text); };
        loader = std::make_unique<LidarSequenceDataLoaderCubit>(std::move(detail), perfLogger,
                                                                std::move(options));
        loader->listen(&context, [this](const LidarSequenceDataLoaderState &state) {
            states.push_back(state);
        });
    }
    // The run has ended and its last state has been delivered (a run that ends while the
    // loader is made publishes before anyone listens).
    bool waitForEnd(int timeoutMs = 15000)
    {
        return testing_support::waitUntil([this] { return !loader->isLoading(); }, timeoutMs) &&
               testing_support::waitUntil(
                   [this] {
                       // Compared without the frames: a pose made from a broken calibration
                       // is NaN and equals nothing, not even itself.
                       if (states.empty())
                           return true;
                       const auto &last = states.back();
                       const auto &now = loader->state();
                       return last.frameLoadStatuses == now.frameLoadStatuses &&
                              last.progress == now.progress &&
                              last.networkErrorCount == now.networkErrorCount &&
                              last.lidarSequenceData.frames().size() ==
                                  now.lidarSequenceData.frames().size();
                   },
                   timeoutMs);
    }
    [[nodiscard]] FrameLoadStatus status(int index) const
    {
        return loader->state().frameLoadStatuses.value(frameKeyAt(index)).value();
    }
};

// Points of a loaded frame, decoded.
std::vector<float> frameLoaderLoadedPoints(const kestrum::common::LidarFrame &frame)
{
    std::vector<float> values;
    for (const auto bits : frame.data.points->as<std::uint16_t>())
        values.push_back(
            static_cast<float>(kestrum::binary::HalfFloatUtils::fromHalfFloat(bits).value_or(NAN)));
    return values;
}

// A point file as storage serves it: gzipped bytes with their content encoding.
HttpResponse frameLoaderFileResponse(const QByteArray &gzipped)
{
    auto response = HttpResponse::text(200, gzipped, "application/octet-stream");
    response.withHeader("Content-Encoding", "gzip");
    return response;
}

std::vector<FrameSpec> frameLoaderFramesAt(const HttpTestServer &server, int count)
{
    std::vector<FrameSpec> specs;
    for (int i = 0; i < count; ++i)
        specs.push_back({server.url(QStringLiteral("/seq/frame-%1.klp.gz").arg(i))});
    return specs;
}

int frameLoaderFrameNumberOf(const HttpRequest &request)
{
    const QByteArray name = request.path.mid(request.path.lastIndexOf('-') + 1);
    return name.left(name.indexOf('.')).toInt();
}

const kestrum::common::LidarFrame *frameLoaderLoadedFrame(const LidarSequenceDataLoaderState &state,
                                                          int index)
{
    for (const auto &frame : state.lidarSequenceData.frames()) {
        if (frame.index == index)
            return &frame;
    }
    return nullptr;
}

} // namespace

TEST(LidarSequenceDataLoader, PublishesFramesInCompletionOrderWithProgress)
{
    HttpTestServer server;
    // Frames 0 to 3 fill the pool and answer in reverse order; frame 4 comes last.
    server.setHandler([](const HttpRequest &request) {
        const int frame = frameLoaderFrameNumberOf(request);
        auto response = frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints, 0, 1000 + frame));
        response.delayMs = frame < 4 ? (3 - frame) * 80 : 400;
        return response;
    });
    FrameLoaderRun run;
    run.start(sequenceOf(frameLoaderFramesAt(server, 5)));
    EXPECT_EQ(run.loader->state().frameLoadStatuses.count(FrameLoadStatus::pending), 5);
    ASSERT_TRUE(run.waitForEnd());

    std::vector<int> arrivals;
    std::vector<double> progress;
    std::size_t loadedBefore = 0;
    for (const auto &state : run.states) {
        if (state.lidarSequenceData.frames().size() > loadedBefore) {
            for (const auto &[key, status] : state.frameLoadStatuses.entries()) {
                if (status == FrameLoadStatus::success &&
                    std::find(arrivals.begin(), arrivals.end(), key.index) == arrivals.end())
                    arrivals.push_back(key.index);
            }
            progress.push_back(state.progress);
            loadedBefore = state.lidarSequenceData.frames().size();
        }
    }
    EXPECT_EQ(arrivals, (std::vector<int>{3, 2, 1, 0, 4}));
    EXPECT_EQ(progress, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));

    const auto &last = run.loader->state();
    EXPECT_TRUE(last.allFramesLoaded());
    EXPECT_FALSE(last.hasFailedFrames());
    EXPECT_TRUE(last.isFullSequenceLoaded());
    EXPECT_EQ(last.networkErrorCount, 0);
    ASSERT_EQ(last.lidarSequenceData.frames().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(last.lidarSequenceData.frames()[i].index, i);
        EXPECT_EQ(last.lidarSequenceData.frames()[i].data.points->length(), 6);
    }
    // Each frame was requested once.
    EXPECT_EQ(server.requestCount(), 5);
}

TEST(LidarSequenceDataLoader, CountsDownloadsWithoutAnswerAsNetworkErrors)
{
    HttpTestServer server;
    QUrl refused;
    {
        HttpTestServer closed;
        refused = closed.url(QStringLiteral("/seq/frame-x.klp.gz"));
    }
    server.route("GET", "/seq/frame-2.klp.gz", HttpResponse::text(404, "missing"));
    server.setHandler([](const HttpRequest &) {
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
    });
    auto specs = frameLoaderFramesAt(server, 5);
    specs[1].address = refused;
    specs[3].address = refused.resolved(QUrl(QStringLiteral("frame-y.klp.gz")));
    FrameLoaderRun run;
    run.start(sequenceOf(specs));
    ASSERT_TRUE(run.waitForEnd());

    const auto &state = run.loader->state();
    EXPECT_EQ(state.networkErrorCount, 2);
    EXPECT_EQ(state.failedFrameCount(), 3);
    EXPECT_EQ(state.failedFrameIndices(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(state.allFramesLoaded());
    EXPECT_EQ(state.progress, 1.0);
    EXPECT_EQ(state.lidarSequenceData.frames().size(), 2u);
    // The count arrives with the run's end, not before.
    for (std::size_t i = 0; i + 1 < run.states.size(); ++i)
        EXPECT_EQ(run.states[i].networkErrorCount, 0);
}

TEST(LidarSequenceDataLoader, KeepsFourRequestsInFlightOverHttp1AndSixOverHttp2)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> alpn;
        int pool;
    };
    const Case cases[] = {{"HTTP/1.1", {"http/1.1"}, 4}, {"HTTP/2", {"h2", "http/1.1"}, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server({c.alpn});
        server.setHandler([](const HttpRequest &) {
            auto response = frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
            response.delayMs = 500;
            return response;
        });
        QObject probeContext;
        LidarSequenceDataLoaderCubit::Options options;
        options.client = std::make_shared<kestrum::common::HttpClient>(
            kestrum::common::HttpClient::Options{HttpTestServer::clientTlsConfiguration(), false});
        options.probe = new kestrum::common::Http2SupportProbe(
            HttpTestServer::clientTlsConfiguration(), std::chrono::seconds(2), &probeContext);
        FrameLoaderRun run;
        run.start(sequenceOf(frameLoaderFramesAt(server, 12)), options);
        ASSERT_TRUE(server.waitForRequests(c.pool));
        // Well before the first answer, no request beyond the pool has been sent.
        QThread::msleep(200);
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestCount(), c.pool);
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_EQ(server.requestCount(), 12);
        EXPECT_EQ(run.loader->state().failedFrameCount(), 0);
    }
}

TEST(LidarSequenceDataLoader, RetryReloadsOnlyTheFailedFramesFromZeroProgress)
{
    HttpTestServer server;
    std::atomic<bool> failing{true};
    server.setHandler([&failing](const HttpRequest &request) {
        const int frame = frameLoaderFrameNumberOf(request);
        if (failing && (frame == 1 || frame == 3))
            return HttpResponse::text(500, "busy");
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints, 0, 1000 + frame));
    });
    FrameLoaderRun run;
    run.start(sequenceOf(frameLoaderFramesAt(server, 4)));
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.loader->state().failedFrameIndices(), (std::vector<int>{1, 3}));
    EXPECT_EQ(run.loader->state().networkErrorCount, 0); // status errors are not network errors

    failing = false;
    server.clearRequests();
    run.states.clear();
    run.loader->retryFailedFrames();
    ASSERT_TRUE(run.waitForEnd());

    ASSERT_FALSE(run.states.empty());
    const auto &first = run.states.front();
    EXPECT_EQ(first.progress, 0.0);
    EXPECT_EQ(first.frameLoadStatuses.value(frameKeyAt(1)), FrameLoadStatus::pending);
    EXPECT_EQ(first.frameLoadStatuses.value(frameKeyAt(0)), FrameLoadStatus::success);
    std::vector<double> progress;
    for (const auto &state : run.states)
        progress.push_back(state.progress);
    EXPECT_EQ(progress, (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(server.requestCount(), 2);
    const auto &last = run.loader->state();
    EXPECT_FALSE(last.hasFailedFrames());
    ASSERT_EQ(last.lidarSequenceData.frames().size(), 4u);

    // Nothing failed: a retry does nothing.
    run.states.clear();
    run.loader->retryFailedFrames();
    EXPECT_FALSE(run.loader->isLoading());
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.states.empty());
}

TEST(LidarSequenceDataLoader, RetryDuringARunSettlesTheCutRunAndLoadsEachFrameOnce)
{
    HttpTestServer server;
    std::atomic<int> answers[2] = {0, 0};
    server.setHandler([&answers](const HttpRequest &request) {
        const int frame = frameLoaderFrameNumberOf(request);
        const bool first = answers[frame]++ == 0;
        if (first && frame == 0) {
            // A file that downloads but cannot be read (no time): the frame fails at once.
            return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints, 0, -1));
        }
        auto response = frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
        if (first) {
            // Frame 1's first body trickles in long after its headers.
            response.chunkSize = 8;
            response.chunkDelayMs = 120;
        }
        return response;
    });
    FrameLoaderRun run;
    run.start(sequenceOf(frameLoaderFramesAt(server, 2)));
    ASSERT_TRUE(
        testing_support::waitUntil([&run] { return run.loader->state().hasFailedFrames(); }, 5000));
    ASSERT_TRUE(run.loader->isLoading());
    EXPECT_EQ(run.status(1), FrameLoadStatus::pending);

    // The cut run's unfinished frame is settled and retried with the failed one.
    run.states.clear();
    run.loader->retryFailedFrames();
    EXPECT_EQ(run.status(0), FrameLoadStatus::pending);
    EXPECT_EQ(run.status(1), FrameLoadStatus::pending);
    ASSERT_TRUE(run.waitForEnd());
    // The first body of frame 1 has had time to arrive; its late result is dropped.
    testing_support::waitUntil([] { return false; }, 1500);

    const auto &state = run.loader->state();
    EXPECT_FALSE(state.hasFailedFrames());
    EXPECT_TRUE(state.allFramesLoaded());
    std::vector<int> indices;
    for (const auto &frame : state.lidarSequenceData.frames())
        indices.push_back(static_cast<int>(frame.index));
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    for (const auto &published : run.states) {
        for (const auto &[key, status] : published.frameLoadStatuses.entries())
            EXPECT_FALSE(status == FrameLoadStatus::error) << key.index;
    }
    EXPECT_EQ(answers[0].load(), 2);
    EXPECT_EQ(answers[1].load(), 2);
}

TEST(LidarSequenceDataLoader, ClosingDuringARunPublishesNothing)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) {
        auto response = frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
        response.delayMs = 300;
        return response;
    });
    FrameLoaderRun run;
    run.start(sequenceOf(frameLoaderFramesAt(server, 6)));
    ASSERT_TRUE(server.waitForRequests(1));
    QCoreApplication::processEvents();
    const auto before = run.loader->state();
    const auto delivered = run.states.size();
    run.loader->close();
    EXPECT_FALSE(run.loader->isLoading());
    testing_support::waitUntil([] { return false; }, 900);
    EXPECT_EQ(run.states.size(), delivered);
    EXPECT_EQ(run.loader->state(), before);
}

TEST(LidarSequenceDataLoader, TurnsCalibratedPointsAndFailsFramesWithoutARotation)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) {
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
    });
    const auto calibration = [](double qx, double qy, double qz, double qw) {
        auto c = std::make_shared<kestrum::api::LidarCalibrationData>();
        c->qx = qx;
        c->qy = qy;
        c->qz = qz;
        c->qw = qw;
        return std::shared_ptr<const kestrum::api::LidarCalibrationData>(c);
    };
    const double half = std::sqrt(0.5);
    auto specs = frameLoaderFramesAt(server, 5);
    specs[0].calibration = calibration(0, 0, 0, 1);       // identity
    specs[1].calibration = calibration(0, 0, half, half); // a quarter turn about z
    specs[2].calibration = calibration(0, 0, 0, 0);       // no rotation at all
    specs[3].calibration = calibration(NAN, 0, 0, 1);
    FrameLoaderRun run;
    LidarSequenceDataLoaderCubit::Options options;
    options.debugRotation = true;
    run.start(sequenceOf(specs), options);
    ASSERT_TRUE(run.waitForEnd());

    const auto &state = run.loader->state();
    EXPECT_EQ(state.failedFrameIndices(), (std::vector<int>{2, 3}));
    EXPECT_EQ(frameLoaderLoadedPoints(*frameLoaderLoadedFrame(state, 0)), kFrameLoaderUnitPoints);
    EXPECT_EQ(frameLoaderLoadedPoints(*frameLoaderLoadedFrame(state, 4)), kFrameLoaderUnitPoints);
    const std::vector<float> turned = frameLoaderLoadedPoints(*frameLoaderLoadedFrame(state, 1));
    const std::vector<float> expected = {-2.0f, 1.0f, 3.0f, -0.5f, -4.0f, 8.0f};
    ASSERT_EQ(turned.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(turned[i], expected[i], 0.01) << i;
    EXPECT_TRUE(run.printed.contains(
        QStringLiteral("[debugRotation] frame=0 skipped rotation (identity quaternion)")));
    EXPECT_TRUE(run.printed.contains(
        QStringLiteral("[debugRotation] frame=4 no calibrationData — points not rotated")));
    // The samples are the turned points as half floats (checked above), starting near -2.
    EXPECT_TRUE(run.printed
                    .filter(QStringLiteral("[debugRotation] frame=1 rotated 2 points "
                                           "(GPU ok). after=[[-"))
                    .size() == 1)
        << run.printed.join(QLatin1Char('\n')).toStdString();
    // The rotation steps are timed.
    EXPECT_EQ(run.perfLogger.durations().count(QStringLiteral("frame_1_gpuConvertAndRotate")) +
                  run.perfLogger.durations().count(QStringLiteral("frame_2_gpuConvertAndRotate")) +
                  run.perfLogger.durations().count(QStringLiteral("frame_3_gpuConvertAndRotate")) +
                  run.perfLogger.durations().count(QStringLiteral("frame_4_gpuConvertAndRotate")) +
                  run.perfLogger.durations().count(QStringLiteral("frame_5_gpuConvertAndRotate")),
              1u);
}

TEST(LidarSequenceDataLoader, GivesImagesTheFrameLinksAndShowsTheCamerasInView)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) {
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints, 4));
    });
    auto specs = frameLoaderFramesAt(server, 1);
    specs[0].imageUrls = {QStringLiteral("https://img/0.jpg"), QStringLiteral("https://img/1.jpg")};

    struct Case
    {
        const char *name;
        bool layout;
        std::optional<QStringList> codes;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"neither layout nor codes", false, std::nullopt, {0, 1, 2, 3}},
        {"layout camera 1 and code 2", true, QStringList{QStringLiteral("2")}, {1, 2}},
        {"codes only", false, QStringList{QStringLiteral("3")}, {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LidarSequenceDataLoaderCubit::Options options;
        if (c.layout) {
            using Content = kestrum::common::SequenceViewerMultiWindowLayoutContentType;
            using Window = kestrum::common::MultiWindowLayoutDefinitionWindow<Content>;
            kestrum::common::MultiWindowLayoutDefinitionContainer<Content> container;
            container.children.push_back({Window{
                1.0, kestrum::common::SequenceViewerMultiWindowLayoutContentType3dViewer{}}});
            container.children.push_back(
                {Window{1.0, kestrum::common::SequenceViewerMultiWindowLayoutContentTypeCameraImage{
                                 kestrum::common::IndexCameraSensorId{1}}}});
            options.layoutDefinition = kestrum::common::SequenceWindowsLayoutDefinition{container};
        }
        options.cameraCodes = c.codes;
        FrameLoaderRun run;
        run.start(sequenceOf(specs), options);
        ASSERT_TRUE(run.waitForEnd());
        const auto *frame = frameLoaderLoadedFrame(run.loader->state(), 0);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->data.allCameraImages);
        const auto &all = *frame->data.allCameraImages;
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[0].imageUrl, QStringLiteral("https://img/0.jpg"));
        EXPECT_EQ(all[1].imageUrl, QStringLiteral("https://img/1.jpg"));
        EXPECT_EQ(all[2].imageUrl, noDataPlaceholderImageUrl());
        EXPECT_EQ(all[3].imageUrl, noDataPlaceholderImageUrl());
        std::vector<int> shown;
        for (const auto &image : frame->data.cameraImages)
            shown.push_back(static_cast<int>(
                std::get<kestrum::common::IndexCameraSensorId>(image.sensorId).index));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(LidarSequenceDataLoader, SyntheticModeDownloadsOneFrameAndClonesItsPoints)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) {
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints, 1));
    });
    auto specs = frameLoaderFramesAt(server, 10);
    specs[4].hasPose = false;
    specs[7].hasPose = false;
    LidarSequenceDataLoaderCubit::Options options;
    options.syntheticFrameCount = 3;
    FrameLoaderRun run;
    run.start(sequenceOf(specs), options);
    ASSERT_TRUE(run.waitForEnd());

    EXPECT_EQ(server.requestCount(), 1);
    const auto &state = run.loader->state();
    EXPECT_EQ(state.frameLoadStatuses.count(FrameLoadStatus::success), 8);
    EXPECT_EQ(state.failedFrameIndices(), (std::vector<int>{4, 7}));
    ASSERT_EQ(state.lidarSequenceData.frames().size(), 8u);
    const auto *source = frameLoaderLoadedFrame(state, 0);
    const auto *clone = frameLoaderLoadedFrame(state, 5);
    ASSERT_TRUE(source && clone);
    EXPECT_EQ(clone->data.points, source->data.points);
    EXPECT_EQ(clone->data.sensor.position, Eigen::Vector3d(5, 0, 0));
    EXPECT_EQ(run.printed,
              (QStringList{
                  "[LidarSequenceDataLoader] synth_frames=3 — downloading only frame "
                  "0, synthesizing the rest",
                  "[LidarSequenceDataLoader] synth: scanned 10 metadata frames; "
                  "synthesized 7 (skipped 2 with no sensor + 1 source)",
                  "[LidarSequenceDataLoader] synth: cloned 7 frames from frame 0 "
                  "(source has 2 points; merged total frames in lidarSequenceData = 8)",
              }));
}

TEST(LidarSequenceDataLoader, ReadsTheFileKindBehindAProxyAddress)
{
    HttpTestServer server;
    server.setHandler([](const HttpRequest &) {
        return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
    });
    struct Case
    {
        const char *name;
        QString pathAndQuery;
        int requests;
        FrameLoadStatus status;
    };
    const Case cases[] = {
        {"proxied point file",
         "/proxy?url=" + QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(
                             "https://storage.example/s/frame.klp.gz?X-Signature=secret"))),
         1, FrameLoadStatus::success},
        {"legacy JSON frames", QStringLiteral("/seq/frame.json"), 0, FrameLoadStatus::error},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        FrameLoaderRun run;
        run.start(sequenceOf({{server.url(c.pathAndQuery)}}));
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_EQ(server.requestCount(), c.requests);
        EXPECT_EQ(run.status(0), c.status);
        EXPECT_EQ(run.loader->state().progress, 1.0);
    }
}

namespace {

// Every line printed anywhere while it lives: the loader's and the performance log's own
// printers, the console and debug-print sinks, and Qt's message handler.
class FrameLoaderLogCapture
{
public:
    FrameLoaderLogCapture()
    {
        s_capture = this;
        m_previousConsole = platform::setConsoleSink([this](const QString &line) { add(line); });
        m_previousDebug = platform::setDebugPrintSink([this](const QString &line) { add(line); });
        m_previousHandler = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) {
                if (s_capture)
                    s_capture->add(message);
            });
    }
    ~FrameLoaderLogCapture()
    {
        qInstallMessageHandler(m_previousHandler);
        platform::setDebugPrintSink(m_previousDebug);
        platform::setConsoleSink(m_previousConsole);
        s_capture = nullptr;
    }

    void add(const QString &line)
    {
        QMutexLocker lock(&m_mutex);
        m_lines.append(line);
    }
    [[nodiscard]] QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static inline FrameLoaderLogCapture *s_capture = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
    platform::PrintSink m_previousConsole;
    platform::PrintSink m_previousDebug;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

TEST(LidarSequenceDataLoader, SignedLinksNeverReachALog)
{
    const QString secret = QStringLiteral("frameLoaderSignatureSecret");
    const QString signedQuery =
        QStringLiteral("?X-Amz-Credential=frameLoaderCredentialSecret&X-Amz-Signature=") + secret;
    HttpTestServer server;
    server.setHandler([](const HttpRequest &request) {
        switch (frameLoaderFrameNumberOf(request)) {
        case 1:
            return HttpResponse::text(500, "storage failed");
        case 2:
            return HttpResponse::text(404, "<Error><Code>NoSuchKey</Code></Error>");
        case 3:
            return frameLoaderFileResponse(QByteArray("\x1f\x8b\x08\x00 not gzip", 14));
        case 4: {
            auto dropped = frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
            dropped.drop = HttpResponse::Drop::BeforeResponse;
            return dropped;
        }
        default:
            return frameLoaderFileResponse(pointFile(kFrameLoaderUnitPoints));
        }
    });
    auto turned = std::make_shared<kestrum::api::LidarCalibrationData>();
    turned->qz = std::sin(0.2);
    turned->qw = std::cos(0.2);
    std::vector<FrameSpec> specs = frameLoaderFramesAt(server, 5);
    for (FrameSpec &spec : specs) {
        spec.address = QUrl(spec.address.toString() + signedQuery);
        spec.calibration = turned;
    }

    FrameLoaderLogCapture capture;
    QStringList printed;
    {
        SequenceViewerPerformanceLogger perfLogger(
            true, {}, [&printed](const QString &line) { printed.append(line); });
        LidarSequenceDataLoaderCubit::Options options;
        options.debugRotation = true;
        options.print = [&printed](const QString &line) { printed.append(line); };
        LidarSequenceDataLoaderCubit loader(sequenceOf(specs), perfLogger, options);
        ASSERT_TRUE(testing_support::waitUntil([&] { return !loader.isLoading(); }, 15000));
        EXPECT_EQ(loader.state().frameLoadStatuses.count(FrameLoadStatus::success), 1);
        EXPECT_EQ(loader.state().failedFrameCount(), 4);
        testing_support::processEvents();
    }
    const QStringList lines = printed + capture.lines();
    // The failures and the frame's steps were logged and captured.
    EXPECT_FALSE(lines.filter(QStringLiteral("HTTP error 500")).isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("frame-3.klp.gz")).isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("[debugRotation] frame=0")).isEmpty());
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("frameLoaderCredentialSecret")))
            << line.toStdString();
    }
}
