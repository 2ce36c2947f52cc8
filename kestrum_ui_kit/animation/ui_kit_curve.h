#pragma once

namespace kestrum::ui_kit {

// A cubic Bezier timing function from (0, 0) to (1, 1) through two control points.
class UIKitCurve final
{
public:
    constexpr UIKitCurve(double x1, double y1, double x2, double y2)
        : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
    {}

    // Progress for time t in 0..1 (clamped).
    [[nodiscard]] double transform(double t) const;

    static const UIKitCurve &linear();
    static const UIKitCurve &easeIn();
    static const UIKitCurve &easeOut();
    static const UIKitCurve &easeInOut();
    // (0.4, 0, 0.2, 1)
    static const UIKitCurve &standard();

private:
    double m_x1, m_y1, m_x2, m_y2;
};

} // namespace kestrum::ui_kit
