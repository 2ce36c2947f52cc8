#include "kestrum_video_player/native_video_view.h"

#include "kestrum_video_player/video_player_controller.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QPainter>
#include <QVideoFrame>

namespace kestrum::video_player {

namespace {

constexpr double kVideoSpinnerSize = 40;
constexpr double kVideoSpinnerStroke = 2;
constexpr double kVideoPositionBarHeight = 3;

} // namespace

NativeVideoView::NativeVideoView(VideoPlayerController &controller, VideoFit fit, QWidget *parent)
    : QWidget(parent), m_controller(&controller), m_fit(fit)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&controller, &VideoPlayerController::changed, this, qOverload<>(&QWidget::update));
    connect(&controller, &VideoPlayerController::frameChanged, this, qOverload<>(&QWidget::update));
}

QRectF NativeVideoView::surfaceRect(VideoFit fit, const QSizeF &space, double ratio,
                                    const QSizeF &natural)
{
    const auto centred = [&space](QSizeF size) {
        return QRectF(
            QPointF((space.width() - size.width()) / 2, (space.height() - size.height()) / 2),
            size);
    };
    switch (fit) {
    case VideoFit::fill:
    case VideoFit::cover:
        return QRectF(QPointF(0, 0), space);
    case VideoFit::contain:
    case VideoFit::scaleDown: {
        double width = space.width();
        double height = width / ratio;
        if (height > space.height()) {
            height = space.height();
            width = height * ratio;
        }
        return centred(QSizeF(width, height));
    }
    case VideoFit::fitWidth:
        return centred(QSizeF(space.width(), space.width() / ratio));
    case VideoFit::fitHeight:
        return centred(QSizeF(space.height() * ratio, space.height()));
    case VideoFit::none:
        return centred(natural);
    }
    return QRectF(QPointF(0, 0), space);
}

QRectF NativeVideoView::surfaceRect() const
{
    double ratio = kDefaultVideoAspectRatio;
    QSizeF natural;
    if (m_controller) {
        if (const auto *ready = m_controller->readyState()) {
            if (ready->aspectRatio() > 0)
                ratio = ready->aspectRatio();
            natural = ready->size;
        }
    }
    return surfaceRect(m_fit, QSizeF(size()), ratio, natural);
}

void NativeVideoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_controller || !m_controller->hasVideoOutput()) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(ui_kit::UIKitColor::getWhite(this), kVideoSpinnerStroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF box(
            QPointF((width() - kVideoSpinnerSize) / 2, (height() - kVideoSpinnerSize) / 2),
            QSizeF(kVideoSpinnerSize, kVideoSpinnerSize));
        painter.drawArc(box.adjusted(2, 2, -2, -2), 90 * 16, -270 * 16);
        return;
    }
    const QRectF surface = surfaceRect();
    painter.fillRect(surface, Qt::black);
    QVideoFrame frame = m_controller->currentFrame();
    if (frame.isValid()) {
        const QImage picture = frame.toImage();
        if (!picture.isNull()) {
            // The picture is contained in the surface, centred; low filter quality.
            const QSizeF scaled =
                QSizeF(picture.size()).scaled(surface.size(), Qt::KeepAspectRatio);
            const QRectF target(surface.center() - QPointF(scaled.width() / 2, scaled.height() / 2),
                                scaled);
            painter.drawImage(target, picture);
        }
    }
    paintPositionBar(painter, surface);
}

void NativeVideoView::paintPositionBar(QPainter &painter, const QRectF &surface) const
{
    const auto *ready = m_controller ? m_controller->readyState() : nullptr;
    if (!ready || ready->duration.count() <= 0)
        return;
    const double fraction =
        std::clamp(double(ready->position.count()) / double(ready->duration.count()), 0.0, 1.0);
    const QRectF track(surface.left(), surface.bottom() - kVideoPositionBarHeight, surface.width(),
                       kVideoPositionBarHeight);
    painter.fillRect(track,
                     ui_kit::UIKitColor::withOpacity(ui_kit::UIKitColor::getWhite(this), 0.24));
    QRectF played = track;
    played.setWidth(track.width() * fraction);
    painter.fillRect(played, ui_kit::UIKitColor::getPrimaryButton(this));
}

} // namespace kestrum::video_player
