#include "kestrum_common/playback/dummy_media_source.h"

namespace kestrum::common {

DummyMediaSource::DummyMediaSource(std::chrono::microseconds totalDuration, qint64 frameCount,
                                   QObject *parent)
    : MediaSource(parent)
{
    setMediaStatus(MediaSourceStatusInitialized{frameCount, totalDuration});
    setBufferStatus({BufferReadinessStatus::readyToPlay, frameCount, frameCount});
}

std::unique_ptr<DummyMediaSource> DummyMediaSource::withDefaultNonVideoSourceFps(qint64 frameCount)
{
    const auto status = MediaSourceStatusInitialized::withDefaultNonVideoSourceFps(frameCount);
    return std::make_unique<DummyMediaSource>(status.totalDuration, frameCount);
}

} // namespace kestrum::common
