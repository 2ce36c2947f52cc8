#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace halvane {
class S;
}

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

enum class SequenceLoadingPhase { downloading, processing, complete };

// Frame counts of a loader state.
struct SequenceLoadingCounts
{
    int total = 0;
    int loaded = 0;
    int failed = 0;
    int pending = 0;
    double progress = 0.0;

    [[nodiscard]] static SequenceLoadingCounts of(const LidarSequenceDataLoaderState &state);
    [[nodiscard]] SequenceLoadingPhase phase() const;
};

// The loading speed over the last five growths of the loaded count, in frames per second.
class SequenceLoadingSpeed
{
public:
    // Takes a sample when the loaded count grew since an earlier growth; the first state only
    // sets the starting point.
    void update(int loaded, qint64 nowMs);
    [[nodiscard]] const std::vector<double> &samples() const { return m_samples; }
    // Nothing without samples.
    [[nodiscard]] std::optional<double> meanFramesPerSecond() const;

private:
    std::vector<double> m_samples;
    int m_lastLoaded = 0;
    std::optional<qint64> m_lastChangeMs;
};

[[nodiscard]] QString sequenceLoadingStatusMessage(const S &texts, const SequenceLoadingCounts &c);
// Empty when no frame is known.
[[nodiscard]] QString sequenceLoadingFrameCounter(const S &texts, const SequenceLoadingCounts &c);
// The estimate for the frames left at the given speed; empty when there is none to give.
[[nodiscard]] QString sequenceLoadingRemainingText(const S &texts, const SequenceLoadingCounts &c,
                                                   std::optional<double> framesPerSecond);
// The estimate's wording for a number of seconds left (600 s at most).
[[nodiscard]] QString sequenceLoadingSecondsLeftText(const S &texts, double secondsLeft);

} // namespace halvane::sequences
