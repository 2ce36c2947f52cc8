#include "annotation_editor/tools/common/active_duration_tracker.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace annotation_editor {

ActiveDurationTracker::ActiveDurationTracker(MillisecondsClock clock) : m_clock(std::move(clock))
{
    if (!m_clock) {
        auto stopwatch = std::make_shared<QElapsedTimer>();
        stopwatch->start();
        m_clock = [stopwatch] { return stopwatch->elapsed(); };
    }
}

void ActiveDurationTracker::start()
{
    m_accumulatedMs = 0;
    m_lastTickMs.reset();
    m_running = true;
}

void ActiveDurationTracker::tick()
{
    if (!m_running)
        return;
    const qint64 now = m_clock();
    if (m_lastTickMs)
        m_accumulatedMs += std::min(now - *m_lastTickMs, kMaximumGapMs);
    m_lastTickMs = now;
}

qint64 ActiveDurationTracker::stop()
{
    tick();
    m_running = false;
    return m_accumulatedMs;
}

} // namespace annotation_editor
