#include "kestrum_common/playback/media_source.h"

#include <cmath>

namespace kestrum::common {

MediaSourceStatusInitialized
MediaSourceStatusInitialized::withDefaultNonVideoSourceFps(qint64 frameCount)
{
    const auto milliseconds = std::llround(double(frameCount) * 40.0);
    return {frameCount, std::chrono::milliseconds(milliseconds)};
}

QString displayLabel(BufferReadinessStatus readiness)
{
    switch (readiness) {
    case BufferReadinessStatus::empty:
        return QStringLiteral("Empty");
    case BufferReadinessStatus::starving:
        return QStringLiteral("Starving");
    case BufferReadinessStatus::readyToPlay:
        return QStringLiteral("Ready to play");
    }
    return {};
}

bool allowsPlayback(BufferReadinessStatus readiness)
{
    return readiness == BufferReadinessStatus::readyToPlay;
}

void MediaSource::setMediaStatus(MediaSourceStatus status)
{
    m_mediaStatus = std::move(status);
    Q_EMIT mediaStatusChanged();
}

void MediaSource::setBufferStatus(BufferStatus status)
{
    m_bufferStatus = status;
    Q_EMIT bufferStatusChanged();
}

} // namespace kestrum::common
