#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <chrono>

namespace kestrum::ui_kit {

class UIKitAnimationController;

struct AnimatedHoverGridOptions
{
    QColor color;
    QColor highlightColor = QColor::fromRgba(0xFFA422E1);
    double spacing = 15;
    double radius = 100;
    std::chrono::milliseconds fadeDuration{300};
};

// A grid of tiny square dots whose dots near the pointer take the highlight colour, fading with
// distance; the glow fades in when the pointer enters and out (where it was) when it leaves.
// It lets the pointer through to the content above it.
class UIKitAnimatedHoverGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitAnimatedHoverGrid(const AnimatedHoverGridOptions &options,
                                    QWidget *parent = nullptr);

    // The colour of a dot: the rest colour blended towards the highlight by
    // (1 - distance / radius) x strength, clamped to 0..1.
    [[nodiscard]] static QColor dotColor(const QColor &color, const QColor &highlight,
                                         double distance, double radius, double strength);

    [[nodiscard]] double strength() const;
    [[nodiscard]] QPointF hoverPosition() const { return m_hoverPosition; }
    [[nodiscard]] bool isHovering() const { return m_hovering; }
    // Pointer reports, in the grid's own coordinates.
    void pointerEntered(QPointF position);
    void pointerMoved(QPointF position);
    void pointerExited();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AnimatedHoverGridOptions m_options;
    UIKitAnimationController *m_fade;
    QPointF m_hoverPosition;
    bool m_hovering = false;
};

} // namespace kestrum::ui_kit
