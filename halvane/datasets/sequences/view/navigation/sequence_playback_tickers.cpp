#include "halvane/datasets/sequences/view/navigation/sequence_playback_tickers.h"

#include <kestrum_common/playback/frame_ticker.h>
#include <kestrum_core/time/clock.h>

#include <QOpenGLWidget>
#include <QPointer>

namespace halvane::sequences {

namespace {

// Ticks on the frames a shown 3D view swaps to the screen, or on the clock's timer when no
// view is shown or the view goes away while running.
class DisplaySyncedPlaybackTicker final : public QObject, public SequencePlaybackTicker
{
public:
    DisplaySyncedPlaybackTicker(kestrum::core::Clock &clock,
                                SequenceViewerPlaybackTickers::ShownView shownView,
                                SequencePlaybackTickerProvider::OnTick onTick)
        : m_clock(clock), m_shownView(std::move(shownView)), m_onTick(std::move(onTick)),
          m_timer(clock.createTimer(this))
    {
        connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this, [this] { tick(); });
    }

    void start() override
    {
        stop();
        m_running = true;
        m_startMs = m_clock.monotonicMs();
        QOpenGLWidget *view = m_shownView ? m_shownView() : nullptr;
        if (view && view->isVisible()) {
            m_view = view;
            m_swapped = connect(view, &QOpenGLWidget::frameSwapped, this, [this] { tick(); });
            m_gone = connect(view, &QObject::destroyed, this, [this] { fallBackToTimer(); });
            view->update();
            return;
        }
        m_timer->start(kestrum::common::kFrameTickInterval, false);
    }

    void stop() override
    {
        m_running = false;
        disconnect(m_swapped);
        disconnect(m_gone);
        m_view = nullptr;
        m_timer->stop();
    }

    [[nodiscard]] bool followsView() const { return m_view != nullptr; }

private:
    void tick()
    {
        if (!m_running)
            return;
        m_onTick(std::chrono::microseconds(
            std::chrono::milliseconds(m_clock.monotonicMs() - m_startMs)));
        // The next displayed frame is asked for only while still running.
        if (m_running && m_view)
            m_view->update();
    }

    void fallBackToTimer()
    {
        disconnect(m_swapped);
        disconnect(m_gone);
        m_view = nullptr;
        if (m_running)
            m_timer->start(kestrum::common::kFrameTickInterval, false);
    }

    kestrum::core::Clock &m_clock;
    SequenceViewerPlaybackTickers::ShownView m_shownView;
    SequencePlaybackTickerProvider::OnTick m_onTick;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
    QPointer<QOpenGLWidget> m_view;
    QMetaObject::Connection m_swapped;
    QMetaObject::Connection m_gone;
    qint64 m_startMs = 0;
    bool m_running = false;
};

} // namespace

SequenceViewerPlaybackTickers::SequenceViewerPlaybackTickers(kestrum::core::Clock &clock)
    : m_clock(clock)
{}

SequenceViewerPlaybackTickers::~SequenceViewerPlaybackTickers() = default;

std::unique_ptr<SequencePlaybackTicker> SequenceViewerPlaybackTickers::createTicker(OnTick onTick)
{
    return std::make_unique<DisplaySyncedPlaybackTicker>(m_clock, m_shownView, std::move(onTick));
}

} // namespace halvane::sequences
