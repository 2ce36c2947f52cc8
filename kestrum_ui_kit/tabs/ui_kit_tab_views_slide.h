#pragma once

#include <QPixmap>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAnimationController;

// The change of page of a tab view: pictures of the old and the new page side by side, sliding
// over 300 ms (ease curve) until the new one lies in place. It lies over the pages and takes no
// input: the new page under it is already current and live.
class UIKitTabViewsSlide final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDurationMs = 300;

    explicit UIKitTabViewsSlide(QWidget *parent);

    // Slides from a picture of the old page to the new page over the given area. direction 1
    // brings the new page in from the right (a later tab), -1 from the left. A null picture or
    // page ends a running slide instead.
    void run(const QPixmap &from, QWidget *to, const QRect &area, int direction);
    [[nodiscard]] bool isRunning() const { return isVisible(); }
    // The eased share of the way, 0 to 1.
    [[nodiscard]] double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();

    UIKitAnimationController *m_controller = nullptr;
    QPixmap m_from;
    QPixmap m_to;
    int m_direction = 1;
    double m_progress = 0;
};

} // namespace kestrum::ui_kit
