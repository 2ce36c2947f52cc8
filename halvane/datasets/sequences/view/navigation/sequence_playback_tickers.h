#pragma once

#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"

#include <functional>
#include <memory>

class QOpenGLWidget;

namespace kestrum::core {
class Clock;
}

namespace halvane::sequences {

// The viewer's playback tickers: while a 3D view is shown a ticker follows the frames that
// view puts on screen (it asks for the next one after each), otherwise it runs on the clock's
// frame-rate timer. The elapsed time always comes from the clock, so both count alike.
class SequenceViewerPlaybackTickers final : public SequencePlaybackTickerProvider
{
public:
    // The 3D view shown now, null when none is.
    using ShownView = std::function<QOpenGLWidget *()>;

    explicit SequenceViewerPlaybackTickers(kestrum::core::Clock &clock);
    ~SequenceViewerPlaybackTickers() override;

    // Read when a ticker starts.
    void setShownView(ShownView shownView) { m_shownView = std::move(shownView); }
    [[nodiscard]] std::unique_ptr<SequencePlaybackTicker> createTicker(OnTick onTick) override;

private:
    kestrum::core::Clock &m_clock;
    ShownView m_shownView;
};

} // namespace halvane::sequences
