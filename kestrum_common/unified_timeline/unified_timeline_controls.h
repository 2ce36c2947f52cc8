#pragma once

#include "kestrum_common/unified_timeline/timeline_feature_bar.h"
#include "kestrum_common/unified_timeline/unified_timeline_records.h"

#include <QMetaObject>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace kestrum::ui_kit {
class UIKitVideoTimelineSlider;
struct UIKitVideoTimelineSliderOptions;
} // namespace kestrum::ui_kit

namespace kestrum::common {

class FrameNavigationButton;
class FrameStripWidget;
class TimelineIconButton;

// Everything the page hands to the bar; rebuilt by the page whenever its state changes.
struct UnifiedTimelineInputs
{
    UnifiedTimelineConfig config;
    UnifiedTimelineState state;
    UnifiedTimelineCallbacks callbacks;
    std::optional<int> height;
    std::optional<TimelineFrameJumpConfig> frameJump;
};

// The frame-based timeline bar: an optional time slider on top, the feature column, and either
// the playback buttons or the frame strip with its step buttons. It owns no clock; every action
// leaves through the page's callbacks. It keeps only the slider drag, whether the frame-jump
// dialog is open, and the strip's scroll position.
class UnifiedTimelineControls final : public QWidget
{
    Q_OBJECT

public:
    explicit UnifiedTimelineControls(UnifiedTimelineInputs inputs, QWidget *parent = nullptr);
    ~UnifiedTimelineControls() override;

    void setInputs(UnifiedTimelineInputs inputs);

    // The given height, else 90 with the slider or 50 without, plus 50 (cuboid markers) or 40
    // with the frame strip, plus 32.
    [[nodiscard]] static int heightFor(const UnifiedTimelineConfig &config,
                                       std::optional<int> height);
    // "#" button text: the current entry's frame number, else 0 without frames, else the index
    // + 1 limited to 1..totalFrames.
    [[nodiscard]] static QString currentFrameNumberLabel(const UnifiedTimelineState &state);
    // The milliseconds of a MM:SS.mmm text; none when it cannot be read back.
    [[nodiscard]] static std::optional<qint64> parseDurationText(const QString &text);

    [[nodiscard]] QString sliderTimeText() const;
    [[nodiscard]] ui_kit::UIKitVideoTimelineSlider *slider() const { return m_slider; }
    [[nodiscard]] FrameStripWidget *frameStrip() const { return m_strip; }
    [[nodiscard]] bool isFrameJumpDialogOpen() const { return m_dialogOpen; }
    void openFrameJumpDialog();
    // The loop and speed controls beside the frame strip (none without them).
    [[nodiscard]] TimelineFeatureBarCompact *speedAndLoop() const;
    // The "Play backward" button of the frame-strip row (none without it).
    [[nodiscard]] QWidget *stripPlayBackward() const { return m_stripPlayBackward; }

    // As narrow as the frame-strip row can become: its speed and loop controls in one menu
    // button, no "Play backward" button and the strip at its least width.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void refresh();
    void buildSliderRow(QWidget *host);
    void buildPlaybackSection(QHBoxLayout *row);
    void buildStripSection(QHBoxLayout *row);
    void refreshFeatureColumn();
    void refreshSpeedAndLoop();
    void connectActivation();
    [[nodiscard]] QWidget *makePlayBackwardButton();
    [[nodiscard]] ui_kit::UIKitVideoTimelineSliderOptions sliderOptions(double value);
    // How much of the frame-strip row shows, from everything down to its shortest form: the
    // "Speed:" label goes first, then loop and speeds fold into one menu button, then the
    // never-enabled "Play backward" button goes.
    enum class StripFit { full, withoutSpeedLabel, menu, menuWithoutPlayBackward };
    [[nodiscard]] static TimelineFeatureBarCompact::Form speedLoopFormOf(StripFit fit);
    // The frame-strip row's least width in a form.
    [[nodiscard]] int stripRowWidthWith(StripFit fit) const;
    // Picks the speed and loop form that lets the frame-strip row fit the bar's width.
    void fitStripRow();

    UnifiedTimelineInputs m_inputs;
    bool m_dragging = false;
    double m_dragValue = 0;
    bool m_dialogOpen = false;
    QMetaObject::Connection m_activation;

    QWidget *m_sliderRow = nullptr;
    QLabel *m_sliderCurrent = nullptr;
    QLabel *m_sliderTotal = nullptr;
    ui_kit::UIKitVideoTimelineSlider *m_slider = nullptr;
    QWidget *m_main = nullptr;
    QHBoxLayout *m_featureSlot = nullptr;
    QWidget *m_feature = nullptr;
    TimelineIconButton *m_playPause = nullptr;
    QHBoxLayout *m_speedLoopSlot = nullptr;
    QWidget *m_speedLoop = nullptr;
    QLabel *m_frameCounter = nullptr;
    QLabel *m_frameNumber = nullptr;
    FrameStripWidget *m_strip = nullptr;
    std::optional<std::pair<double, bool>> m_shownSpeedLoop;
    // What the feature column shows: its configuration, height, state values and which of its
    // actions exist.
    struct FeatureColumnKey
    {
        UnifiedTimelineConfig config;
        int height = 0;
        bool isCameraLocked = false;
        bool hasHiddenFrames = false;
        bool hasSelectedFrame = false;
        FrameNavigationStrategyType navigationStrategy = FrameNavigationStrategyType::reset;
        bool has3dData = false;
        bool isMapMode = false;
        bool canToggleCameraLock = false;
        bool canToggleMapView = false;
        bool canChangeStrategy = false;
        bool operator==(const FeatureColumnKey &) const = default;
    };
    std::optional<FeatureColumnKey> m_shownFeature;
    StripFit m_stripFit = StripFit::full;
    QWidget *m_stripPlayBackward = nullptr;
};

} // namespace kestrum::common
