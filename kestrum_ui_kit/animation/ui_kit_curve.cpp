#include "kestrum_ui_kit/animation/ui_kit_curve.h"

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
double bezier(double a, double b, double m)
{
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}
} // namespace

double UIKitCurve::transform(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0.0 || t == 1.0)
        return t;
    // Bisection on x(m) = t; 40 rounds are far below a pixel.
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double middle = (low + high) / 2;
        if (bezier(m_x1, m_x2, middle) < t)
            low = middle;
        else
            high = middle;
    }
    return bezier(m_y1, m_y2, (low + high) / 2);
}

const UIKitCurve &UIKitCurve::linear()
{
    static const UIKitCurve curve(0, 0, 1, 1);
    return curve;
}

const UIKitCurve &UIKitCurve::easeIn()
{
    static const UIKitCurve curve(0.42, 0, 1, 1);
    return curve;
}

const UIKitCurve &UIKitCurve::easeOut()
{
    static const UIKitCurve curve(0, 0, 0.58, 1);
    return curve;
}

const UIKitCurve &UIKitCurve::easeInOut()
{
    static const UIKitCurve curve(0.42, 0, 0.58, 1);
    return curve;
}

const UIKitCurve &UIKitCurve::standard()
{
    static const UIKitCurve curve(0.4, 0, 0.2, 1);
    return curve;
}

} // namespace kestrum::ui_kit
