#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace kestrum::common {

// What a source knows of its content once it is known: how many frames and how long.
struct MediaSourceStatusInitialized
{
    qint64 frameCount = 0;
    std::chrono::microseconds totalDuration{0};

    // n frames at the fixed 25 frames per second of content that is not a video (40 ms each).
    [[nodiscard]] static MediaSourceStatusInitialized
    withDefaultNonVideoSourceFps(qint64 frameCount);

    bool operator==(const MediaSourceStatusInitialized &) const = default;
};

// A source's status: none until its content is known.
using MediaSourceStatus = std::optional<MediaSourceStatusInitialized>;

// How much of the frames ahead a source holds.
struct BufferStatus
{
    BufferReadinessStatus readiness = BufferReadinessStatus::empty;
    qint64 bufferSize = 0;   // frames the source tries to hold ahead
    qint64 cachedFrames = 0; // how many of them are loaded

    bool operator==(const BufferStatus &) const = default;
};

[[nodiscard]] QString displayLabel(BufferReadinessStatus readiness);
// Only a ready buffer lets a clock that paused for buffering play again.
[[nodiscard]] bool allowsPlayback(BufferReadinessStatus readiness);

// The content of a frame clock. The clock reads the status and buffer status and tells the
// source which frame is current; the source's owner disposes it after removing it from the
// clock.
class MediaSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~MediaSource() override = default;

    [[nodiscard]] const MediaSourceStatus &mediaStatus() const { return m_mediaStatus; }
    [[nodiscard]] const BufferStatus &bufferStatus() const { return m_bufferStatus; }

    virtual void onCurrentFrameChanged(qint64 frame, PlaybackDirection direction) = 0;
    virtual void dispose() = 0;

Q_SIGNALS:
    void mediaStatusChanged();
    // Raised on every assignment of the buffer status, equal or not.
    void bufferStatusChanged();

protected:
    void setMediaStatus(MediaSourceStatus status);
    void setBufferStatus(BufferStatus status);

private:
    MediaSourceStatus m_mediaStatus;
    BufferStatus m_bufferStatus;
};

} // namespace kestrum::common
