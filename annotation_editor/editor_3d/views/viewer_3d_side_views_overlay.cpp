#include "annotation_editor/editor_3d/views/viewer_3d_side_views_overlay.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>

namespace annotation_editor {

namespace {

constexpr double kSideViewLabelInset = 8;
constexpr double kSideViewLabelTop = 6;

} // namespace

Viewer3dSideViewsOverlay::Viewer3dSideViewsOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Viewer3dSideViewsOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double w = width();
    const double h = height();
    const double columnX = kPrimaryWidthFraction * w;
    const double viewHeight = kSideViewsHeightFraction * h / 3;
    const QColor border = kestrum::ui_kit::UIKitColor::getBorderColor(this);
    painter.fillRect(QRectF(columnX, 0, 1, h), border);
    for (int i = 1; i <= 3; ++i)
        painter.fillRect(QRectF(columnX, i * viewHeight, w - columnX, 1), border);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QStringList labels{QStringLiteral("Left"), QStringLiteral("Rear"), QStringLiteral("Top")};
    for (int j = 0; j < labels.size(); ++j) {
        const QPointF topLeft(columnX + kSideViewLabelInset, j * viewHeight + kSideViewLabelTop);
        const QRectF textRect =
            painter.fontMetrics().boundingRect(labels[j]).adjusted(-3, -1, 3, 1);
        const QRectF background(topLeft, textRect.size());
        painter.fillRect(background, QColor(0, 0, 0, 128));
        painter.setPen(Qt::white);
        painter.drawText(background, Qt::AlignCenter, labels[j]);
    }
}

} // namespace annotation_editor
