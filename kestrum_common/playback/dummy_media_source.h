#pragma once

#include "kestrum_common/playback/media_source.h"

#include <memory>

namespace kestrum::common {

// A source without data that is always ready: it gives a clock a frame count and a duration
// when the frames are shown by other means.
class DummyMediaSource final : public MediaSource
{
    Q_OBJECT

public:
    DummyMediaSource(std::chrono::microseconds totalDuration, qint64 frameCount,
                     QObject *parent = nullptr);
    // n frames at 40 ms each.
    [[nodiscard]] static std::unique_ptr<DummyMediaSource>
    withDefaultNonVideoSourceFps(qint64 frameCount);

    void onCurrentFrameChanged(qint64, PlaybackDirection) override {}
    void dispose() override {}
};

} // namespace kestrum::common
