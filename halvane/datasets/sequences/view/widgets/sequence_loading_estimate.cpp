#include "halvane/datasets/sequences/view/widgets/sequence_loading_estimate.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/i18n/s.h"

#include <cmath>
#include <numeric>

namespace halvane::sequences {

namespace {

constexpr std::size_t kMaxSpeedSamples = 5;
constexpr double kMaxEstimatedSeconds = 600.0;

} // namespace

SequenceLoadingCounts SequenceLoadingCounts::of(const LidarSequenceDataLoaderState &state)
{
    SequenceLoadingCounts counts;
    counts.total = static_cast<int>(state.frameLoadStatuses.size());
    counts.loaded = state.frameLoadStatuses.count(FrameLoadStatus::success);
    counts.failed = state.frameLoadStatuses.count(FrameLoadStatus::error);
    counts.pending = state.frameLoadStatuses.count(FrameLoadStatus::pending);
    counts.progress = state.progress;
    return counts;
}

SequenceLoadingPhase SequenceLoadingCounts::phase() const
{
    // Without any frame known the load has not started, whatever the pending count says.
    if (progress >= 1.0 || (total > 0 && pending == 0))
        return SequenceLoadingPhase::complete;
    if (progress > 0.8)
        return SequenceLoadingPhase::processing;
    return SequenceLoadingPhase::downloading;
}

void SequenceLoadingSpeed::update(int loaded, qint64 nowMs)
{
    if (loaded > m_lastLoaded && m_lastChangeMs) {
        const double seconds = static_cast<double>(nowMs - *m_lastChangeMs) / 1000.0;
        if (seconds > 0) {
            if (m_samples.size() >= kMaxSpeedSamples)
                m_samples.erase(m_samples.begin());
            m_samples.push_back(static_cast<double>(loaded - m_lastLoaded) / seconds);
        }
    }
    if (loaded > m_lastLoaded) {
        m_lastLoaded = loaded;
        m_lastChangeMs = nowMs;
    }
}

std::optional<double> SequenceLoadingSpeed::meanFramesPerSecond() const
{
    if (m_samples.empty())
        return std::nullopt;
    return std::accumulate(m_samples.begin(), m_samples.end(), 0.0) /
           static_cast<double>(m_samples.size());
}

QString sequenceLoadingStatusMessage(const S &texts, const SequenceLoadingCounts &c)
{
    switch (c.phase()) {
    case SequenceLoadingPhase::complete:
        return c.failed == 0 ? texts.sequenceViewer_loading_complete()
                             : texts.sequenceViewer_loading_completeWithErrors(c.failed);
    case SequenceLoadingPhase::processing:
        return texts.sequenceViewer_loading_processing();
    case SequenceLoadingPhase::downloading:
        break;
    }
    if (c.total == 0)
        return texts.sequenceViewer_loading_preparing();
    if (c.loaded == 0)
        return texts.sequenceViewer_loading_starting();
    return texts.sequenceViewer_loading_downloading(std::llround(c.progress * 100.0));
}

QString sequenceLoadingFrameCounter(const S &texts, const SequenceLoadingCounts &c)
{
    if (c.total == 0)
        return {};
    QString counter = texts.sequenceViewer_loading_frameCounter(c.loaded, c.total);
    if (c.failed >= 1)
        counter += texts.sequenceViewer_loading_failedSuffix(c.failed);
    return counter;
}

QString sequenceLoadingSecondsLeftText(const S &texts, double secondsLeft)
{
    if (secondsLeft < 5.0)
        return texts.sequenceViewer_loading_almostThere();
    if (secondsLeft < 60.0)
        return texts.sequenceViewer_loading_secondsRemaining(std::llround(secondsLeft));
    const auto minutes = static_cast<qint64>(std::ceil(secondsLeft / 60.0));
    return minutes >= 2 ? texts.sequenceViewer_loading_minutesRemaining(minutes)
                        : texts.sequenceViewer_loading_minuteRemaining(minutes);
}

QString sequenceLoadingRemainingText(const S &texts, const SequenceLoadingCounts &c,
                                     std::optional<double> framesPerSecond)
{
    const int left = c.total - c.loaded;
    if (c.phase() == SequenceLoadingPhase::complete || left <= 0 || !framesPerSecond ||
        *framesPerSecond <= 0)
        return {};
    const double secondsLeft = static_cast<double>(left) / *framesPerSecond;
    if (secondsLeft > kMaxEstimatedSeconds)
        return {};
    return sequenceLoadingSecondsLeftText(texts, secondsLeft);
}

} // namespace halvane::sequences
