#pragma once

#include "kestrum_common/playback/playback_controls_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace kestrum::ui_kit {
class UIKitIconButton;
class UIKitVideoTimelineSlider;
} // namespace kestrum::ui_kit

namespace kestrum::common {

class PlaybackSkipButton;
class PlaybackSpeedMenu;

// The control bar under video players and frame-based item views: a seek slider between the
// current and the total time, and a centred row of speed, 15-second skips, frame steps,
// play or pause, looping and a frame counter. It owns no playback: its owner hands it the
// values to show and callbacks into the playback group.
class PlaybackControls final : public QWidget
{
    Q_OBJECT

public:
    PlaybackControls(PlaybackControlsState state, PlaybackControlsCallbacks callbacks,
                     PlaybackControlsConfig config = {}, QWidget *parent = nullptr);
    ~PlaybackControls() override;

    void setState(const PlaybackControlsState &state);
    [[nodiscard]] const PlaybackControlsState &state() const { return m_state; }

    // What the bar shows, for its owner's tests and for screenshots.
    [[nodiscard]] QString shownTimeText() const;
    [[nodiscard]] QString shownDurationText() const;
    [[nodiscard]] double shownProgress() const;
    [[nodiscard]] bool showsPauseIcon() const;
    [[nodiscard]] QString speedText() const;
    [[nodiscard]] QColor loopColor() const;
    [[nodiscard]] QString frameCounterText() const;
    [[nodiscard]] int frameCounterWidth() const;
    [[nodiscard]] QPointer<PlaybackSpeedMenu> openSpeedMenu();
    [[nodiscard]] ui_kit::UIKitVideoTimelineSlider *slider() const;

    // The time at a drag position, read from the duration text; the position text when that
    // cannot be read back.
    [[nodiscard]] static QString timeAtFraction(const PlaybackControlsState &state,
                                                double fraction);
    [[nodiscard]] static QString frameCounterText(qint64 currentFrame, qint64 totalFrames);
    [[nodiscard]] static int frameCounterWidth(qint64 totalFrames);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Parts;

    void setupSliderRow();
    void setupButtonRow();
    void render();
    void renderTexts();
    void syncSlider();
    void onDragChanged();
    void syncLoopButton();

    PlaybackControlsState m_state;
    PlaybackControlsCallbacks m_callbacks;
    PlaybackControlsConfig m_config;
    bool m_dragging = false;
    double m_dragValue = 0;
    bool m_shownLooping = false;
    std::unique_ptr<Parts> m_parts;
};

} // namespace kestrum::common
