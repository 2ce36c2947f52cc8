#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestrum::ui_kit {

namespace {
// Glass may lie on glass (a transparent button on a frosted dialog): capturing a backdrop paints
// the glass below, which captures its own. Each level only paints what lies strictly behind
// it, so this ends; the bound only keeps the cost of deep stacks in check.
int g_capturing = 0;
constexpr int kMaxNesting = 4;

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
    if (!(sigma > 0) || !widget->parentWidget() || widget->isWindow() || g_capturing >= kMaxNesting)
        return false;
    // The chain from the window down to the widget's parent: each level clips what is below it.
    std::vector<QWidget *> chain;
    for (QWidget *w = widget->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.push_back(w);
    std::reverse(chain.begin(), chain.end());
    QWidget *window = chain.front();
    // Capture a margin around the area so the blur has real pixels to draw from at its edges,
    // limited to what the ancestors leave visible.
    const int margin = int(std::ceil(3 * sigma));
    const QPoint widgetInWindow = widget->mapTo(window, QPoint(0, 0));
    QRect capture =
        widget->rect().adjusted(-margin, -margin, margin, margin).translated(widgetInWindow);
    for (QWidget *ancestor : chain)
        capture &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    // Only the part being repainted (and its margin) is worth capturing: a small repaint of a
    // large glass, or glass captured under other glass, stays cheap.
    if (const QPaintEngine *engine = painter.paintEngine();
        engine && !engine->systemClip().isEmpty()) {
        const QRect exposed = painter.deviceTransform()
                                  .inverted()
                                  .mapRect(QRectF(engine->systemClip().boundingRect()))
                                  .toAlignedRect();
        capture &= exposed.adjusted(-margin, -margin, margin, margin).translated(widgetInWindow);
    }
    if (capture.isEmpty())
        return false;
    const qreal ratio = widget->devicePixelRatioF();
    QImage backdrop(capture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    // Only what is painted before the widget: each ancestor on its own (the window with its
    // background), then at each level the siblings stacked below the next link of the chain
    // with their subtrees. The widget's own subtree and everything above it stay out, so
    // nothing is painted twice and no widget is asked to paint while it is painting.
    const auto renderPart = [&](QWidget *part, QWidget::RenderFlags flags) {
        const QPoint inWindow = part->mapTo(window, QPoint(0, 0));
        const QRect source = capture.translated(-inWindow) & part->rect();
        if (!source.isEmpty())
            part->render(&backdrop, inWindow - capture.topLeft() + source.topLeft(),
                         QRegion(source), flags);
    };
    ++g_capturing;
    for (size_t level = 0; level < chain.size(); ++level) {
        QWidget *ancestor = chain[level];
        renderPart(ancestor,
                   ancestor == window ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        QWidget *link = level + 1 < chain.size() ? chain[level + 1] : widget;
        for (QObject *object : ancestor->children()) {
            if (object == link)
                break;
            auto *sibling = qobject_cast<QWidget *>(object);
            if (sibling && !sibling->isWindow() && sibling->isVisible())
                renderPart(sibling, QWidget::DrawChildren);
        }
    }
    --g_capturing;
    const QImage blurred = gaussianBlur(backdrop, sigma);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    painter.drawImage(QPointF(capture.topLeft() - widgetInWindow), blurred);
    painter.restore();
    return true;
}

} // namespace kestrum::ui_kit
