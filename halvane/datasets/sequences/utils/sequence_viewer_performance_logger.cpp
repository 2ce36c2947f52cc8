#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include "kestrum_core/utils/production_print.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvane::sequences {

namespace {

const QString kPerformanceTag = QStringLiteral("SequenceViewer Perf");

// The share of the processing time, in whole percent; no processing time gives 0.
qint64 performanceSharePercent(qint64 part, qint64 processingMs)
{
    if (processingMs == 0)
        return 0;
    return std::llround(static_cast<double>(part) * 100.0 / static_cast<double>(processingMs));
}

} // namespace

SequenceViewerPerformanceLogger::SequenceViewerPerformanceLogger(bool enabled, Clock clock,
                                                                 Printer printer)
    : m_enabled(enabled), m_clock(std::move(clock)), m_printer(std::move(printer))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!m_printer)
        m_printer = [](const QString &text) { kestrum::core::productionPrint(text); };
    m_createdAtMs = m_clock();
}

qint64 SequenceViewerPerformanceLogger::now() const
{
    return m_clock();
}

qint64 SequenceViewerPerformanceLogger::elapsedMs() const
{
    return now() - m_createdAtMs;
}

void SequenceViewerPerformanceLogger::print(const QString &text) const
{
    m_printer(text);
}

void SequenceViewerPerformanceLogger::writeLine(const QString &message) const
{
    if (!m_enabled)
        return;
    const qint64 at = now();
    const QString localTime =
        QDateTime::fromMSecsSinceEpoch(at).toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    print(QStringLiteral("[%1] [%2] [+%3ms] %4")
              .arg(kPerformanceTag, localTime)
              .arg(at - m_createdAtMs)
              .arg(message));
}

void SequenceViewerPerformanceLogger::logStart(const QString &name)
{
    m_openSteps[name] = now();
    writeLine(QStringLiteral("START: ") + name);
}

void SequenceViewerPerformanceLogger::logEnd(const QString &name,
                                             const std::optional<QString> &details)
{
    const auto open = m_openSteps.find(name);
    if (open == m_openSteps.end()) {
        writeLine(QStringLiteral("END: %1 (no start time recorded)").arg(name));
        return;
    }
    const qint64 duration = now() - open->second;
    m_openSteps.erase(open);
    m_durations[name].push_back(duration);
    QString line = QStringLiteral("END: %1 - %2ms").arg(name).arg(duration);
    if (details)
        line += QStringLiteral(" (%1)").arg(*details);
    writeLine(line);
}

void SequenceViewerPerformanceLogger::startFrame(qint64 frameIndex)
{
    if (m_currentFrame)
        endFrame();
    m_currentFrame = std::make_pair(frameIndex, now());
    m_openFrameOperations.clear();
    m_frameOperations.clear();
    writeLine(QStringLiteral("--- FRAME %1 START ---").arg(frameIndex));
}

void SequenceViewerPerformanceLogger::logFrameOperationStart(const QString &name)
{
    if (!m_currentFrame)
        return;
    m_openFrameOperations[name] = now();
}

void SequenceViewerPerformanceLogger::logFrameOperationEnd(const QString &name)
{
    if (!m_currentFrame)
        return;
    const auto open = m_openFrameOperations.find(name);
    if (open == m_openFrameOperations.end()) {
        writeLine(QStringLiteral("  %1: (no start time)").arg(name));
        return;
    }
    m_frameOperations.emplace_back(name, now() - open->second);
    m_openFrameOperations.erase(open);
}

void SequenceViewerPerformanceLogger::endFrame()
{
    if (!m_currentFrame)
        return;
    for (const auto &[name, duration] : m_frameOperations)
        writeLine(QStringLiteral("  %1: %2ms").arg(name).arg(duration));
    writeLine(QStringLiteral("--- FRAME %1 END - Total: %2ms ---")
                  .arg(m_currentFrame->first)
                  .arg(now() - m_currentFrame->second));
    m_currentFrame.reset();
    m_openFrameOperations.clear();
    m_frameOperations.clear();
}

SequenceViewerPerformanceLogger::StepSums SequenceViewerPerformanceLogger::sums() const
{
    StepSums sums;
    for (const auto &[name, durations] : m_durations) {
        qint64 total = 0;
        for (const qint64 duration : durations)
            total += duration;
        const auto count = static_cast<qint64>(durations.size());
        if (name.contains(QStringLiteral("_gpuConvertAndRotate"))) {
            sums.gpu += total;
            sums.gpuCount += count;
        } else if (name.contains(QStringLiteral("_toHalfFloat"))) {
            sums.halfFloat += total;
            sums.halfFloatCount += count;
        } else if (name == QStringLiteral("networkBatchDownload")) {
            sums.network += total;
        }
    }
    return sums;
}

QString SequenceViewerPerformanceLogger::dataLoadingSummaryText(int frameCount,
                                                                qint64 totalMs) const
{
    const StepSums s = sums();
    const qint64 processing = totalMs - s.network;
    QString text = QStringLiteral("\n========== DATA LOADING SUMMARY ==========\n");
    text += QStringLiteral("Total: %1ms for %2 frames\n").arg(totalMs).arg(frameCount);
    text += QStringLiteral("Network download: %1ms\n").arg(s.network);
    text += QStringLiteral("Processing time: %1ms (after network complete)\n").arg(processing);
    const auto groupLine = [processing](const QString &label, qint64 sum, qint64 count) {
        return QStringLiteral("  %1: %2ms total (%3%), %4x avg %5ms/frame\n")
            .arg(label)
            .arg(sum)
            .arg(performanceSharePercent(sum, processing))
            .arg(count)
            .arg(count > 0 ? sum / count : 0);
    };
    if (s.gpu > 0)
        text += groupLine(QStringLiteral("GPU convert+rotate"), s.gpu, s.gpuCount);
    if (s.halfFloat > 0)
        text += groupLine(QStringLiteral("To half-float"), s.halfFloat, s.halfFloatCount);
    const qint64 remainder = totalMs - (s.network + s.gpu + s.halfFloat);
    if (remainder > 0)
        text += QStringLiteral("  Deserialize + other: %1ms (%2%)\n")
                    .arg(remainder)
                    .arg(performanceSharePercent(remainder, processing));
    text += QStringLiteral("==========================================\n");
    return text;
}

void SequenceViewerPerformanceLogger::logDataLoadingSummary(int frameCount, qint64 totalMs) const
{
    if (!m_enabled)
        return;
    print(QStringLiteral("[%1] ").arg(kPerformanceTag) +
          dataLoadingSummaryText(frameCount, totalMs));
}

kestrum::api::JsonObject
SequenceViewerPerformanceLogger::getPerformanceSummary(int frameCount, qint64 totalMs) const
{
    const StepSums s = sums();
    const qint64 remainder = totalMs - (s.network + s.gpu + s.halfFloat);
    kestrum::api::Json summary = kestrum::api::Json::object();
    summary["total_time_ms"] = totalMs;
    summary["frame_count"] = frameCount;
    summary["network_download_ms"] = s.network;
    summary["processing_ms"] = totalMs - s.network;
    summary["deserialize_and_other_ms"] = remainder < 1 ? 0 : remainder;
    if (s.gpu > 0)
        summary["gpu_convert_and_rotate_ms"] = s.gpu;
    if (s.halfFloat > 0)
        summary["to_half_float_ms"] = s.halfFloat;
    const auto first = [this, &summary](const QString &step, const char *key) {
        const auto found = m_durations.find(step);
        if (found != m_durations.end() && !found->second.empty())
            summary[key] = found->second.front();
    };
    first(QStringLiteral("initState"), "init_state_ms");
    first(QStringLiteral("initializeComponents"), "initialize_components_ms");
    first(QStringLiteral("allFramesLoadedProcessing"), "all_frames_loaded_processing_ms");
    return kestrum::api::JsonObject(std::move(summary));
}

} // namespace halvane::sequences
