#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace halvane::sequences {

// Times the named steps of opening a sequence page and of each frame change. It always
// measures; it prints only when enabled. The recorded durations feed the data-loading summary
// and the load usage event whether printing is on or not.
class SequenceViewerPerformanceLogger final
{
public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;
    // Receives every printed text (the console otherwise).
    using Printer = std::function<void(const QString &)>;

    explicit SequenceViewerPerformanceLogger(bool enabled, Clock clock = {}, Printer printer = {});

    [[nodiscard]] bool enabled() const { return m_enabled; }

    // A later start of the same name replaces the earlier one.
    void logStart(const QString &name);
    // Records the duration only when the step was started.
    void logEnd(const QString &name, const std::optional<QString> &details = std::nullopt);

    // Frame-change trace: starting a frame while one is timed ends that one first.
    void startFrame(qint64 frameIndex);
    void logFrameOperationStart(const QString &name);
    void logFrameOperationEnd(const QString &name);
    void endFrame();

    // Prints the summary text when enabled.
    void logDataLoadingSummary(int frameCount, qint64 totalMs) const;
    // The summary's lines, each ended by a line break.
    [[nodiscard]] QString dataLoadingSummaryText(int frameCount, qint64 totalMs) const;
    // The usage event's timing entries, whether enabled or not.
    [[nodiscard]] kestrum::api::JsonObject getPerformanceSummary(int frameCount,
                                                                 qint64 totalMs) const;

    // Every recorded duration by step name, in the order the steps ended.
    [[nodiscard]] const std::map<QString, std::vector<qint64>> &durations() const
    {
        return m_durations;
    }
    // Whole milliseconds since creation.
    [[nodiscard]] qint64 elapsedMs() const;

private:
    struct StepSums
    {
        qint64 network = 0;
        qint64 gpu = 0;
        qint64 gpuCount = 0;
        qint64 halfFloat = 0;
        qint64 halfFloatCount = 0;
    };

    [[nodiscard]] StepSums sums() const;
    [[nodiscard]] qint64 now() const;
    void writeLine(const QString &message) const;
    void print(const QString &text) const;

    bool m_enabled;
    Clock m_clock;
    Printer m_printer;
    qint64 m_createdAtMs;
    std::map<QString, qint64> m_openSteps;
    std::map<QString, std::vector<qint64>> m_durations;
    std::optional<std::pair<qint64, qint64>> m_currentFrame; // index, start
    std::map<QString, qint64> m_openFrameOperations;
    std::vector<std::pair<QString, qint64>> m_frameOperations;
};

} // namespace halvane::sequences
