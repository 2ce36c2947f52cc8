#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace kestrum::common {

// The speed choices of a playback bar: a disabled header, a divider, then one row per speed;
// the row of the current speed is drawn in the accent with a check mark. Choosing a row calls
// back and closes the menu.
class PlaybackSpeedMenu final : public QWidget
{
    Q_OBJECT

public:
    PlaybackSpeedMenu(QString header, std::vector<double> speeds, double current,
                      std::function<void(double)> onChosen, QWidget *parent = nullptr);

    // "1.0x", "0.25x": the speed as a decimal with at least one fraction digit, then "x".
    [[nodiscard]] static QString speedLabel(double speed);
    [[nodiscard]] QRect rowRect(int index) const;
    [[nodiscard]] int currentRow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_header;
    std::vector<double> m_speeds;
    double m_current;
    std::function<void(double)> m_onChosen;
};

} // namespace kestrum::common
