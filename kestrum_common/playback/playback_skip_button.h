#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::common {

// A round 36 x 36 tap area showing a circular arrow around "15", turning right (forward) or
// left (back).
class PlaybackSkipButton final : public QWidget
{
    Q_OBJECT

public:
    PlaybackSkipButton(bool forward, std::function<void()> onPressed, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    [[nodiscard]] bool isForward() const { return m_forward; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_forward;
    std::function<void()> m_onPressed;
    QColor m_color;
};

} // namespace kestrum::common
