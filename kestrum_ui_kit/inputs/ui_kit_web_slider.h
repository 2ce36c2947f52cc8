#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// The page toolbar's compact slider with five stops between min and the window's logical width.
// The shown value is clamped into the bounds; the owner's value changes only when the user moves
// the slider.
class UIKitWebSlider final : public QWidget
{
    Q_OBJECT

public:
    struct Bounds
    {
        double lower;
        double upper;
    };

    UIKitWebSlider(double value, std::function<void(double)> onChanged, double min = 125,
                   double max = 1000, double width = 150, QWidget *parent = nullptr);

    void setValue(double value);
    // Upper bound = window width / 1000 * max. A window narrower than min would invert the
    // range: the upper bound is then raised to min so the bounds stay ordered.
    [[nodiscard]] static Bounds bounds(double windowWidth, double min, double max);
    [[nodiscard]] static double shownValue(double value, const Bounds &bounds);
    // The stop (of 5) nearest to the fraction 0..1 of the track.
    [[nodiscard]] static double valueAt(double fraction, const Bounds &bounds);
    [[nodiscard]] Bounds currentBounds() const;
    [[nodiscard]] double shownValue() const;
    [[nodiscard]] QRectF trackRect() const;
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int kDivisions = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveTo(double x);

    double m_value;
    std::function<void(double)> m_onChanged;
    double m_min;
    double m_max;
    double m_width;
    bool m_dragging = false;
};

} // namespace kestrum::ui_kit
