#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using halvane::sequences::SequenceViewerPerformanceLogger;

namespace {

// A logger on a hand-moved clock that keeps what it prints.
struct PerformanceLoggerProbe
{
    qint64 nowMs = 1700000000000;
    QStringList printed;
    SequenceViewerPerformanceLogger logger;

    explicit PerformanceLoggerProbe(bool enabled)
        : logger(
              enabled, [this] { return nowMs; },
              [this](const QString &text) { printed.append(text); })
    {}

    void step(const QString &name, qint64 ms, const std::optional<QString> &details = {})
    {
        logger.logStart(name);
        nowMs += ms;
        logger.logEnd(name, details);
    }

    // The printed lines without their time prefix.
    [[nodiscard]] QStringList messages() const
    {
        static const QRegularExpression prefix(
            QStringLiteral(R"(^\[SequenceViewer Perf\] \[\d\d:\d\d:\d\d\.\d\d\d\] \[\+\d+ms\] )"));
        QStringList result;
        for (const QString &line : printed) {
            EXPECT_TRUE(prefix.match(line).hasMatch()) << line.toStdString();
            result.append(QString(line).remove(prefix));
        }
        return result;
    }
};

// A run of three rotated frames: 1000 ms in all, 400 of them downloading.
void performanceLoggerRotatedRun(PerformanceLoggerProbe &probe)
{
    probe.step(QStringLiteral("initState"), 12);
    probe.step(QStringLiteral("networkBatchDownload"), 400, QStringLiteral("3 frames"));
    for (int frame = 1; frame <= 3; ++frame) {
        probe.step(QStringLiteral("frame_%1_gpuConvertAndRotate").arg(frame), 50 + frame);
        probe.step(QStringLiteral("frame_%1_toHalfFloat").arg(frame), 20);
    }
}

} // namespace

TEST(SequenceViewerPerformanceLogger, PrintsStepLinesWithTheTimePrefix)
{
    PerformanceLoggerProbe probe(true);
    probe.nowMs += 25;
    probe.logger.logStart(QStringLiteral("dataLoading"));
    probe.nowMs += 40;
    probe.logger.logEnd(QStringLiteral("dataLoading"), QStringLiteral("5 frames loaded"));
    probe.logger.logEnd(QStringLiteral("neverStarted"));
    probe.step(QStringLiteral("cuboidsLoaded"), 3);

    EXPECT_EQ(probe.messages(), (QStringList{
                                    "START: dataLoading",
                                    "END: dataLoading - 40ms (5 frames loaded)",
                                    "END: neverStarted (no start time recorded)",
                                    "START: cuboidsLoaded",
                                    "END: cuboidsLoaded - 3ms",
                                }));
    const QString expectedTime = QDateTime::fromMSecsSinceEpoch(1700000000025)
                                     .toLocalTime()
                                     .toString(QStringLiteral("HH:mm:ss.zzz"));
    EXPECT_EQ(
        probe.printed.first(),
        QStringLiteral("[SequenceViewer Perf] [%1] [+25ms] START: dataLoading").arg(expectedTime));
    EXPECT_EQ(probe.logger.durations().count(QStringLiteral("neverStarted")), 0u);
    EXPECT_EQ(probe.logger.durations().at(QStringLiteral("dataLoading")), std::vector<qint64>{40});
}

TEST(SequenceViewerPerformanceLogger, SwitchedOffRecordsWithoutPrinting)
{
    PerformanceLoggerProbe probe(false);
    performanceLoggerRotatedRun(probe);
    probe.logger.startFrame(1);
    probe.logger.endFrame();
    probe.logger.logDataLoadingSummary(3, 1000);
    EXPECT_TRUE(probe.printed.isEmpty());
    EXPECT_EQ(probe.logger.getPerformanceSummary(3, 1000).json()["gpu_convert_and_rotate_ms"], 156);
}

TEST(SequenceViewerPerformanceLogger, FrameTraceListsOperationsAtTheEnd)
{
    PerformanceLoggerProbe probe(true);
    probe.logger.endFrame();                                                 // nothing timed
    probe.logger.logFrameOperationStart(QStringLiteral("followEgoVehicle")); // ignored
    probe.logger.startFrame(4);
    probe.logger.logFrameOperationStart(QStringLiteral("isolateFrame"));
    probe.nowMs += 7;
    probe.logger.logFrameOperationEnd(QStringLiteral("isolateFrame"));
    probe.logger.logFrameOperationEnd(QStringLiteral("followEgoVehicle"));
    probe.nowMs += 3;
    probe.logger.startFrame(5); // closes frame 4 first
    probe.nowMs += 1;
    probe.logger.endFrame();

    EXPECT_EQ(probe.messages(), (QStringList{
                                    "--- FRAME 4 START ---",
                                    "  followEgoVehicle: (no start time)",
                                    "  isolateFrame: 7ms",
                                    "--- FRAME 4 END - Total: 10ms ---",
                                    "--- FRAME 5 START ---",
                                    "--- FRAME 5 END - Total: 1ms ---",
                                }));
}

TEST(SequenceViewerPerformanceLogger, SummaryTextAndMapOfARotatedRun)
{
    PerformanceLoggerProbe probe(true);
    performanceLoggerRotatedRun(probe);
    probe.step(QStringLiteral("initializeComponents"), 30);
    probe.step(QStringLiteral("initializeComponents"), 99); // only the first counts
    // A retry's download adds to the network time.
    probe.step(QStringLiteral("networkBatchDownload"), 100);
    probe.printed.clear();

    probe.logger.logDataLoadingSummary(3, 1000);
    ASSERT_EQ(probe.printed.size(), 1);
    // G = 156 over 3 frames, H = 60 over 3, N = 500, R = 1000 - 716 = 284.
    EXPECT_EQ(probe.printed.first(),
              QStringLiteral("[SequenceViewer Perf] \n"
                             "========== DATA LOADING SUMMARY ==========\n"
                             "Total: 1000ms for 3 frames\n"
                             "Network download: 500ms\n"
                             "Processing time: 500ms (after network complete)\n"
                             "  GPU convert+rotate: 156ms total (31%), 3x avg 52ms/frame\n"
                             "  To half-float: 60ms total (12%), 3x avg 20ms/frame\n"
                             "  Deserialize + other: 284ms (57%)\n"
                             "==========================================\n"));

    const auto summary = probe.logger.getPerformanceSummary(3, 1000).json();
    EXPECT_EQ(summary.dump(),
              R"({"total_time_ms":1000,"frame_count":3,"network_download_ms":500,)"
              R"("processing_ms":500,"deserialize_and_other_ms":284,)"
              R"("gpu_convert_and_rotate_ms":156,"to_half_float_ms":60,"init_state_ms":12,)"
              R"("initialize_components_ms":30})");
}

TEST(SequenceViewerPerformanceLogger, SummaryWithoutRotationOrRemainder)
{
    struct Case
    {
        const char *name;
        qint64 totalMs;
        QString text;
        const char *map;
    };
    const Case cases[] = {
        {"a remainder, no rotation", 700,
         "Processing time: 300ms (after network complete)\n"
         "  Deserialize + other: 300ms (100%)\n",
         R"({"total_time_ms":700,"frame_count":2,"network_download_ms":400,"processing_ms":300,)"
         R"("deserialize_and_other_ms":300})"},
        // Everything was download time: no share is computed over a zero processing time.
        {"nothing after the download", 400, "Processing time: 0ms (after network complete)\n",
         R"({"total_time_ms":400,"frame_count":2,"network_download_ms":400,"processing_ms":0,)"
         R"("deserialize_and_other_ms":0})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PerformanceLoggerProbe probe(true);
        probe.step(QStringLiteral("networkBatchDownload"), 400);
        probe.printed.clear();
        probe.logger.logDataLoadingSummary(2, c.totalMs);
        const QString expected = QStringLiteral("[SequenceViewer Perf] \n"
                                                "========== DATA LOADING SUMMARY ==========\n"
                                                "Total: %1ms for 2 frames\n"
                                                "Network download: 400ms\n")
                                     .arg(c.totalMs) +
                                 c.text +
                                 QStringLiteral("==========================================\n");
        ASSERT_EQ(probe.printed.size(), 1);
        EXPECT_EQ(probe.printed.first(), expected);
        EXPECT_EQ(probe.logger.getPerformanceSummary(2, c.totalMs).json().dump(), c.map);
    }

    // Rotation steps over a zero processing time show 0 % instead of dividing by zero.
    PerformanceLoggerProbe zero(true);
    zero.step(QStringLiteral("networkBatchDownload"), 100);
    zero.step(QStringLiteral("frame_1_gpuConvertAndRotate"), 10);
    EXPECT_TRUE(zero.logger.dataLoadingSummaryText(1, 100).contains(
        QStringLiteral("  GPU convert+rotate: 10ms total (0%), 1x avg 10ms/frame\n")));
}
