#include "annotation_editor/editor_3d/views/viewer_3d_timing.h"

#include "kestrum_core/time/clock.h"

namespace annotation_editor {

bool Viewer3dRenderThrottle::tryAccept(bool skipFpsCheck, qint64 *acceptedAtMs)
{
    const qint64 now = m_clock.monotonicMs();
    if (!skipFpsCheck && m_lastRenderTimeMs && now - *m_lastRenderTimeMs < kMinimumRenderIntervalMs)
        return false;
    m_lastRenderTimeMs = now;
    if (acceptedAtMs)
        *acceptedAtMs = now;
    return true;
}

void Viewer3dCursorRayHush::onCameraMoved()
{
    m_lastCameraMoveTimeMs = m_clock.monotonicMs();
}

bool Viewer3dCursorRayHush::hoverAllowed() const
{
    return !m_lastCameraMoveTimeMs || m_clock.monotonicMs() - *m_lastCameraMoveTimeMs > kHushMs;
}

} // namespace annotation_editor
