#pragma once

#include <QLineF>
#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::common {

class PlaybackController;

// A tick-marked track with a line at the frame clock's current frame (the component gallery).
// The line shows only once the clock knows its content.
class TimelinePositionIndicatorView final : public QWidget
{
    Q_OBJECT

public:
    explicit TimelinePositionIndicatorView(PlaybackController &controller,
                                           QWidget *parent = nullptr);

    // The tick lines of a track: width / 10 intervals, long lines at even and short at odd
    // indexes.
    [[nodiscard]] static std::vector<QLineF> tickLines(double width, double height);
    // Where the position line stands; none before the clock knows its content.
    [[nodiscard]] std::optional<double> positionX() const;

    [[nodiscard]] QSize sizeHint() const override { return {200, 50}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {100, 50}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();

    PlaybackController &m_controller;
    std::optional<std::pair<qint64, qint64>> m_shown; // current frame, total frames
};

} // namespace kestrum::common
