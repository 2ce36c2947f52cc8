#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestrum::ui_kit {

namespace {
int g_capturing = 0;

// Box sizes whose three passes approximate a Gaussian of the sigma.
std::array<int, 3> boxRadii(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) /
                                (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass along rows (horizontal) or columns, on premultiplied ARGB, edges clamped.
void boxPass(const QImage &source, QImage &target, int radius, bool horizontal)
{
    const int width = source.width();
    const int height = source.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const double scale = 1.0 / (2 * radius + 1);
    std::vector<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[i] = horizontal ? reinterpret_cast<const QRgb *>(source.constScanLine(l))[i]
                                 : reinterpret_cast<const QRgb *>(source.constScanLine(i))[l];
        const auto at = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };
        double sum[4] = {0, 0, 0, 0};
        for (int i = -radius - 1; i < radius; ++i) {
            const QRgb c = at(i);
            sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
        }
        for (int i = 0; i < length; ++i) {
            const QRgb in = at(i + radius);
            const QRgb out = at(i - radius - 1);
            sum[0] += qAlpha(in) - qAlpha(out);
            sum[1] += qRed(in) - qRed(out);
            sum[2] += qGreen(in) - qGreen(out);
            sum[3] += qBlue(in) - qBlue(out);
            const QRgb value = qRgba(int(sum[1] * scale + 0.5), int(sum[2] * scale + 0.5),
                                     int(sum[3] * scale + 0.5), int(sum[0] * scale + 0.5));
            if (horizontal)
                reinterpret_cast<QRgb *>(target.scanLine(l))[i] = value;
            else
                reinterpret_cast<QRgb *>(target.scanLine(i))[l] = value;
        }
    }
}
} // namespace

bool UIKitBlur::isCapturing()
{
    return g_capturing > 0;
}

QImage UIKitBlur::gaussianBlur(const QImage &image, double sigma)
{
    if (!(sigma > 0) || image.isNull())
        return image;
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage b(a.size(), a.format());
    b.setDevicePixelRatio(a.devicePixelRatio());
    for (const int radius : boxRadii(sigma * a.devicePixelRatio())) {
        if (radius <= 0)
            continue;
        boxPass(a, b, radius, true);
        boxPass(b, a, radius, false);
    }
    return a;
}

bool UIKitBlur::paintBackdrop(QPainter &painter, QWidget *widget, const QRectF &area, double sigma,
                              double radius)
{
    QWidget *parent = widget->parentWidget();
    if (!(sigma > 0) || !parent || isCapturing())
        return false;
    // Capture a margin around the area so the blur has real pixels to draw from at its edges.
    const int margin = int(std::ceil(3 * sigma));
    const QRect inParent =
        widget->geometry().adjusted(-margin, -margin, margin, margin).intersected(parent->rect());
    const qreal ratio = widget->devicePixelRatioF();
    QImage backdrop(inParent.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    ++g_capturing;
    parent->render(&backdrop, QPoint(), QRegion(inParent),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    --g_capturing;
    const QImage blurred = gaussianBlur(backdrop, sigma);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    painter.drawImage(QPointF(inParent.topLeft() - widget->pos()), blurred);
    painter.restore();
    return true;
}

} // namespace kestrum::ui_kit
