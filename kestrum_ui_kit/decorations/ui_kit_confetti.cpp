#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace kestrum::ui_kit {

UIKitConfetti::UIKitConfetti(QWidget *child, bool enabled, QWidget *parent,
                             std::optional<unsigned> seed)
    : QWidget(parent), m_child(child), m_enabled(enabled), m_emitter(seed)
{
    setObjectName(QStringLiteral("confetti"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    // Disabled, the element is just the page: it must not be transparent for the pointer
    // (that would hide the whole page from it), it only lets the taps the page leaves pass on.
    if (!m_enabled)
        return;
    m_layer = new UIKitPaintLayer(
        [this](QPainter &painter, const QWidget *) {
            painter.setPen(Qt::NoPen);
            for (const ConfettiParticle &p : m_emitter.particles()) {
                if (!p.active)
                    continue;
                painter.save();
                painter.translate(p.position);
                painter.rotate(p.rotation * 180.0 / M_PI);
                painter.fillRect(QRectF(-p.size.width() / 2, -p.size.height() / 2, p.size.width(),
                                        p.size.height()),
                                 p.color);
                painter.restore();
            }
        },
        this);
    m_frames = new UIKitTimer(this);
    connect(m_frames, &UIKitTimer::timeout, this, [this] { frame(); });
    m_start = new UIKitTimer(this);
    connect(m_start, &UIKitTimer::timeout, this, [this] { play(); });
}

void UIKitConfetti::showEvent(QShowEvent *)
{
    // The delay runs on the clock of the window the page sits in, so it starts once shown.
    if (m_enabled && !m_started) {
        m_started = true;
        m_start->start(std::chrono::milliseconds(kStartDelayMs), true);
    }
}

void UIKitConfetti::play()
{
    if (!m_enabled)
        return;
    m_playing = true;
    m_runElapsedMs = 0;
    m_frames->start(std::chrono::milliseconds(kFrameMs), false);
}

void UIKitConfetti::stop()
{
    m_playing = false;
}

void UIKitConfetti::frame()
{
    const QPointF origin(width() / 2.0, 0);
    m_emitter.frame(origin, QSizeF(size()), kFrameMs / 1000.0, m_playing);
    if (m_playing) {
        m_runElapsedMs += kFrameMs;
        // Looping: each run that ends starts the next one at once.
        if (m_runElapsedMs >= kRunMs)
            m_runElapsedMs = 0;
    } else if (m_emitter.activeCount() == 0) {
        m_frames->stop();
    }
    m_layer->update();
}

void UIKitConfetti::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return event->ignore();
    event->accept();
}

void UIKitConfetti::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_enabled)
        return event->ignore();
    event->accept();
    if (m_playing)
        stop();
    else
        play();
}

void UIKitConfetti::resizeEvent(QResizeEvent *)
{
    if (m_layer) {
        m_layer->setGeometry(rect());
        m_layer->raise();
    }
}

} // namespace kestrum::ui_kit
