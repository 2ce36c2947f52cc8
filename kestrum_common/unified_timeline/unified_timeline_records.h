#pragma once

#include "kestrum_common/lidar/frame_visibility.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace kestrum::common {

// Which parts the frame-based timeline bar shows.
struct UnifiedTimelineConfig
{
    bool showFrameStrip = false;
    bool showTimelineSlider = false;
    bool showFeatureBar = false;
    bool showMapViewToggle = false;
    bool showCameraLockToggle = false;
    bool showNavigationStrategySelector = false;
    bool showCuboidIndicators = false;
    bool showStopButton = false;
    bool showStepButtons = false;
    bool showPlayBackwardButton = false;
    bool showSpeedControl = false;
    bool showLoopToggle = false;
    bool showFrameCounter = false;

    bool operator==(const UnifiedTimelineConfig &) const = default;
};

// A frame whose labels failed to load, with the page's texts for it.
struct FrameLoadError
{
    QString message;
    QString retryLabel;
    QString retryingLabel;

    bool operator==(const FrameLoadError &) const = default;
};

// One frame cell of the strip.
struct TimelineFrameData
{
    int frameNumber = 0;
    QString label;
    FrameVisibilityState visibility = FrameVisibilityState::visible;
    bool isSelected = false;
    bool hasCuboid = false;
    bool isActiveFrame = false;
    bool hasUniqueSize = false;
    std::optional<FrameLoadError> loadError;
    bool isRetrying = false;

    bool operator==(const TimelineFrameData &) const = default;
};

// What the bar shows, computed by the page from its playback and frame-selection holders.
struct UnifiedTimelineState
{
    bool isPlaying = false;
    double progress = 0;
    double speed = 1.0;
    bool isLooping = false;
    int currentFrameIndex = 0;
    int totalFrames = 0;
    std::chrono::milliseconds currentTime{0};
    std::chrono::milliseconds totalDuration{0};
    std::vector<TimelineFrameData> frames;
    bool hasHiddenFrames = false;
    bool isCameraLocked = false;
    FrameNavigationStrategyType navigationStrategy = FrameNavigationStrategyType::reset;
    bool hasSelectedFrame = false;
    bool has3dData = false;
    bool isMapMode = false;

    // A state from playback values alone (the component gallery): 60 s in all, no frame
    // marks, nothing hidden, camera free, strategy reset, a frame selected, no 3D, no map.
    [[nodiscard]] static UnifiedTimelineState
    fromPlayback(int currentFrameIndex, std::chrono::milliseconds currentTime, bool isPlaying,
                 bool isLooping, int totalFrames, double speed, double progress);

    // MM:SS.mmm with total minutes (not wrapped at 60).
    [[nodiscard]] QString currentTimeFormatted() const;
    [[nodiscard]] QString totalTimeFormatted() const;

    bool operator==(const UnifiedTimelineState &) const = default;
};

// Every user action of the bar; absent entries leave their control disabled or inert.
struct UnifiedTimelineCallbacks
{
    std::function<void()> onPlayPause; // required
    std::function<void()> onStop;
    std::function<void()> onStepBackward;
    std::function<void()> onStepForward;
    std::function<void(double)> onSeek;
    std::function<void(double)> onSpeedChanged;
    std::function<void()> onToggleLoop;
    std::function<void(int)> onFrameTap;
    std::function<void(int)> onIsolateFrame;
    std::function<void(int)> onFocusFrameCamera;
    std::function<void(int)> onCuboidIndicatorTap;
    std::function<void(int)> onRetryFrame; // absent: no retry offered
    std::function<void()> onToggleCameraLock;
    std::function<void()> onToggleMapView;
    std::function<void(FrameNavigationStrategyType)> onNavigationStrategyChanged;
};

// Every notification asks the bar to open its frame-jump dialog (the page's frame-jump key).
class TimelineFrameJumpActivation final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void notify() { Q_EMIT activated(); }

Q_SIGNALS:
    void activated();
};

struct TimelineFrameJumpConfig
{
    std::function<void(int)> onJumpToFrame;
    QPointer<TimelineFrameJumpActivation> activation;
    // Required: an error text for a number the page does not accept, none when it does.
    std::function<std::optional<QString>(int)> validate;
};

} // namespace kestrum::common
