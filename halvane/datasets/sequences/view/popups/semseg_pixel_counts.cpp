#include "halvane/datasets/sequences/view/popups/semseg_pixel_counts.h"

#include <cmath>

namespace halvane::sequences {

namespace {

QString compactPixelValue(double value)
{
    QString text = value < 10 ? QString::number(std::round(value * 10) / 10, 'f', 1)
                              : QString::number(std::llround(value));
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

} // namespace

QString formatSemsegPixelCount(std::int64_t pixels)
{
    if (pixels < 1000)
        return QString::number(pixels) + QStringLiteral("px");
    QString digits = QString::number(pixels);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral("px");
}

QString formatCompactPixelCount(std::int64_t pixels)
{
    if (pixels < 1000)
        return QString::number(pixels) + QStringLiteral("px");
    if (pixels < 1000000)
        return compactPixelValue(static_cast<double>(pixels) / 1000) + QStringLiteral("k px");
    return compactPixelValue(static_cast<double>(pixels) / 1000000) + QStringLiteral("M px");
}

QString imageUrlPathForLog(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.path().isEmpty())
        return QStringLiteral("?");
    return parsed.path();
}

} // namespace halvane::sequences
