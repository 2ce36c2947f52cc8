#pragma once

#include "kestrum_common/timeline/timeline_state.h"

#include <QWidget>

#include <vector>

class QLabel;
class QHBoxLayout;

namespace kestrum::common {

class TimelineController;
class TimelineIconButton;
class TimelineToggleIconButton;
class TimelineSpinner;

struct TimelineControlsBarOptions
{
    TimelineTimeFormatter formatter = defaultTimeFormatter;
    bool showZoomButtons = true;
    std::vector<double> speeds = {0.25, 0.5, 1.0, 2.0, 4.0};
};

// The layered timeline's controls: play/pause, stop, loop, speed, the zoom group and, at the
// right end, the buffering spinner and the time text. Every control is disabled without a range.
class TimelineControlsBar final : public QWidget
{
    Q_OBJECT

public:
    TimelineControlsBar(TimelineController &controller, TimelineControlsBarOptions options,
                        QWidget *parent = nullptr);

    [[nodiscard]] QString timeText() const;
    [[nodiscard]] bool isSpinnerShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render(const TimelineState &state);
    void rebuildSpeed(const TimelineState &state);

    TimelineController &m_controller;
    TimelineControlsBarOptions m_options;
    TimelineIconButton *m_playPause;
    TimelineIconButton *m_stop;
    TimelineToggleIconButton *m_loop;
    QLabel *m_speedLabel;
    QHBoxLayout *m_speedSlot;
    QWidget *m_speed = nullptr;
    std::vector<TimelineIconButton *> m_zoomButtons;
    TimelineSpinner *m_spinner;
    QLabel *m_time;
    std::optional<std::pair<double, bool>> m_shownSpeed;
};

} // namespace kestrum::common
