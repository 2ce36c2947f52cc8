#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;

struct UIKitVideoTimelineSliderOptions
{
    double value = 0;                                  // progress, clamped to 0..1 when shown
    std::optional<std::chrono::milliseconds> duration; // none: no hover time bubble
    std::function<void()> onChangeStart;
    std::function<void(double)> onChanged;
    std::function<void(double)> onChangeEnd;
};

// The media players' seek bar: a square-ended purple track on the border colour with a round
// purple thumb. Hovering grows the track 4 -> 6 and the thumb 6 -> 8 over 150 ms (ease-out)
// and shows a 20 % purple halo; dragging shows a thumb of 10. While the pointer hovers and a
// duration is known, a bubble above the track shows the media time under the pointer. The
// track is inset 16 on each side, so the progress under a point is what a click there gives.
class UIKitVideoTimelineSlider final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitVideoTimelineSlider(UIKitVideoTimelineSliderOptions options,
                                      QWidget *parent = nullptr);
    ~UIKitVideoTimelineSlider() override;

    void setOptions(UIKitVideoTimelineSliderOptions options);

    [[nodiscard]] static double progressFromLocalX(double x, double width);
    // "m:ss" under an hour, "h:mm:ss" from one hour on.
    [[nodiscard]] static QString formatDuration(std::chrono::milliseconds duration);

    [[nodiscard]] double shownValue() const;
    [[nodiscard]] bool isHovering() const { return m_hovering; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] std::optional<double> hoverProgress() const { return m_hoverProgress; }
    [[nodiscard]] double trackHeight() const;
    [[nodiscard]] double thumbRadius() const;
    [[nodiscard]] QColor haloColor() const;
    // The bubble's text and rectangle (in local coordinates; it may lie outside the slider,
    // so it is drawn in the window's overlay), when one is shown.
    [[nodiscard]] std::optional<QString> bubbleText() const;
    [[nodiscard]] QRectF bubbleRect() const;
    [[nodiscard]] QPointF thumbCentre() const;
    [[nodiscard]] QWidget *bubble() const { return m_bubble; }

    [[nodiscard]] QSize sizeHint() const override { return QSize(300, 32); }

protected:
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void handleHoverChange(bool hovering);
    void syncBubble();
    [[nodiscard]] double growth() const;

    UIKitVideoTimelineSliderOptions m_options;
    UIKitAnimationController *m_growth;
    bool m_hovering = false;
    bool m_dragging = false;
    std::optional<double> m_hoverProgress;
    QPointer<QWidget> m_bubble;
};

} // namespace kestrum::ui_kit
