#include "halvane/shared_widgets/annotated_image_canvas.h"

#include <QPainter>

#include <cmath>

namespace halvane {

AnnotatedImageCanvas::AnnotatedImageCanvas(FullImagePainter painter, QWidget *parent)
    : QWidget(parent), m_painter(std::move(painter))
{
    setObjectName(QStringLiteral("annotatedImageCanvas"));
    m_box = std::get<FullImagePainter>(m_painter).imageSize();
}

AnnotatedImageCanvas::AnnotatedImageCanvas(CenterAnnotationImagePainter painter, QSizeF box,
                                           QWidget *parent)
    : QWidget(parent), m_painter(std::move(painter)), m_box(box)
{
    setObjectName(QStringLiteral("annotatedImageCanvas"));
}

int AnnotatedImageCanvas::missingSizeReports() const
{
    const auto *full = std::get_if<FullImagePainter>(&m_painter);
    return full != nullptr ? full->missingSizeReports() : 0;
}

QSize AnnotatedImageCanvas::sizeHint() const
{
    return QSize(static_cast<int>(std::ceil(m_box.width())),
                 static_cast<int>(std::ceil(m_box.height())));
}

void AnnotatedImageCanvas::paintBox(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRectF(QPointF(0, 0), m_box));
    if (auto *full = std::get_if<FullImagePainter>(&m_painter)) {
        full->paint(painter, m_box);
    } else {
        std::get<CenterAnnotationImagePainter>(m_painter).paint(painter, m_box);
    }
}

QImage AnnotatedImageCanvas::renderBox()
{
    QImage image(sizeHint(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBox(painter);
    return image;
}

void AnnotatedImageCanvas::paintEvent(QPaintEvent *)
{
    if (m_box.isEmpty() || width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    const double s = std::min(width() / m_box.width(), height() / m_box.height());
    painter.translate((width() - m_box.width() * s) / 2, (height() - m_box.height() * s) / 2);
    painter.scale(s, s);
    paintBox(painter);
}

} // namespace halvane
