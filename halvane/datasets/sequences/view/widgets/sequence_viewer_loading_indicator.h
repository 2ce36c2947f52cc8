#pragma once

#include "halvane/datasets/sequences/view/widgets/sequence_loading_estimate.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace halvane::common {
class HvProgressIndicator;
}

namespace halvane::sequences {

struct LidarSequenceDataLoaderState;

// Shown while the frame loader has not delivered a frame: a status line, a frame counter, an
// estimate of the time left and the network error count under a progress animation.
class SequenceViewerLoadingIndicator final : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    explicit SequenceViewerLoadingIndicator(const LidarSequenceDataLoaderState &state,
                                            QWidget *parent = nullptr, Clock clock = {});

    // Each state after the first feeds the speed estimate.
    void setState(const LidarSequenceDataLoaderState &state);

    [[nodiscard]] QString statusMessage() const;
    [[nodiscard]] QString frameCounter() const;
    [[nodiscard]] QString remainingTime() const;
    [[nodiscard]] double progress() const { return m_counts.progress; }
    [[nodiscard]] int networkErrorCount() const { return m_networkErrorCount; }

private:
    void render();

    Clock m_clock;
    SequenceLoadingSpeed m_speed;
    SequenceLoadingCounts m_counts;
    int m_networkErrorCount = 0;
    common::HvProgressIndicator *m_animation = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_remaining = nullptr;
};

} // namespace halvane::sequences
