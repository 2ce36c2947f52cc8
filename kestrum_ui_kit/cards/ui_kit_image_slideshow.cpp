#include "kestrum_ui_kit/cards/ui_kit_image_slideshow.h"

#include "kestrum_ui_kit/cards/ui_kit_is_video_url.h"
#include "kestrum_ui_kit/cards/ui_kit_network_image.h"
#include "kestrum_ui_kit/cards/ui_kit_web_video_thumbnail.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/animation/ui_kit_timer.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {

class Dots final : public QWidget
{
public:
    explicit Dots(UIKitImageSlideshow *show) : QWidget(show), m_show(show)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int count = m_show->itemCount();
        if (count == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double step = 6 + 4;
        const double total = count * 6 + (count - 1) * 4;
        double x = (width() - total) / 2 + 3;
        for (int i = 0; i < count; ++i, x += step) {
            painter.setBrush(m_show->dotColor(i));
            painter.drawEllipse(QPointF(x, height() / 2.0), 3, 3);
        }
    }

private:
    UIKitImageSlideshow *m_show;
};

} // namespace

UIKitImageSlideshow::UIKitImageSlideshow(const ImageSlideshowOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options), m_timer(new UIKitTimer(this)),
      m_slide(new UIKitAnimationController(this, std::chrono::milliseconds(kPageAnimationMs)))
{
    setObjectName(QStringLiteral("imageSlideshow"));
    for (const QString &url : std::as_const(m_options.mediaUrls)) {
        m_hasVideo = m_hasVideo || isVideoUrl(url);
        QWidget *item = isVideoUrl(url)
                            ? static_cast<QWidget *>(new UIKitWebVideoThumbnail({}, this))
                            : new UIKitNetworkImage(QUrl(url), true, this);
        item->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_items.append(item);
    }
    m_dots = new Dots(this);
    connect(m_timer, &UIKitTimer::timeout, this, [this] { next(); });
    connect(m_slide, &UIKitAnimationController::valueChanged, this, [this](double t) {
        m_position = m_from + (m_to - m_from) * UIKitCurve::easeIn().transform(t);
        layoutPages();
    });
}

bool UIKitImageSlideshow::isAutoPlaying() const
{
    return m_timer->isActive();
}

QColor UIKitImageSlideshow::dotColor(int index) const
{
    if (index == m_currentPage)
        return QColor::fromRgba(0xFFA422E1);
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF1E1E1E : 0xFFF5F5F5);
}

void UIKitImageSlideshow::setAutoPlay(bool autoPlay)
{
    if (autoPlay == m_options.autoPlay)
        return;
    m_options.autoPlay = autoPlay;
    // A new pager at the page last reported.
    restartPager();
}

void UIKitImageSlideshow::restartPager()
{
    m_timer->stop();
    m_slide->stop();
    m_position = m_currentPage;
    layoutPages();
    const bool autoPlay = m_options.autoPlay && (!m_hasVideo || m_options.autoPlayWithVideos);
    if (autoPlay && !m_items.isEmpty() && isVisible())
        m_timer->start(std::chrono::milliseconds(kIntervalMs), false);
}

void UIKitImageSlideshow::next()
{
    if (m_items.isEmpty() || !isVisible())
        return;
    animateTo(m_currentPage + 1);
}

void UIKitImageSlideshow::animateTo(double page)
{
    m_from = m_position;
    m_to = std::max(0.0, page);
    m_slide->setValue(0);
    m_slide->forward([this] { onChangePage(static_cast<int>(std::lround(m_to))); });
}

void UIKitImageSlideshow::onChangePage(int page)
{
    if (m_items.isEmpty())
        return;
    m_currentPage = page % static_cast<int>(m_items.size());
    m_position = m_currentPage;
    layoutPages();
    m_dots->update();
}

void UIKitImageSlideshow::layoutPages()
{
    const int count = static_cast<int>(m_items.size());
    m_dots->setGeometry(0, height() - static_cast<int>(m_options.indicatorBottom) - 6, width(), 6);
    m_dots->raise();
    if (count == 0)
        return;
    for (QWidget *item : std::as_const(m_items))
        item->hide();
    const int first = static_cast<int>(std::floor(m_position));
    for (int k = first; k <= first + 1; ++k) {
        if (k < 0)
            continue;
        QWidget *item = m_items[k % count];
        const double offset = (k - m_position) * width();
        // With a single link both neighbours are the same widget: show it where it is nearer.
        if (item->isVisible() && std::abs(offset) >= std::abs(item->x()))
            continue;
        item->setGeometry(static_cast<int>(std::lround(offset)), 0, width(), height());
        item->show();
    }
}

void UIKitImageSlideshow::resizeEvent(QResizeEvent *)
{
    layoutPages();
}

void UIKitImageSlideshow::showEvent(QShowEvent *)
{
    restartPager();
}

void UIKitImageSlideshow::hideEvent(QHideEvent *)
{
    m_timer->stop();
}

void UIKitImageSlideshow::paintEvent(QPaintEvent *) {}

void UIKitImageSlideshow::mousePressEvent(QMouseEvent *event)
{
    if (m_items.isEmpty() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_dragStartX = event->position().x();
    m_dragStartPosition = m_position;
}

void UIKitImageSlideshow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || width() <= 0) {
        event->ignore();
        return;
    }
    m_slide->stop();
    m_position =
        std::max(0.0, m_dragStartPosition - (event->position().x() - m_dragStartX) / width());
    layoutPages();
}

void UIKitImageSlideshow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    if (std::abs(m_position - m_dragStartPosition) > 1e-6) {
        animateTo(std::round(m_position));
        return;
    }
    // Not a drag: a tap on the preview belongs to the card around it.
    if (QWidget *above = parentWidget()) {
        const QPointF at = mapTo(above, event->position().toPoint());
        const QPointF global = event->globalPosition();
        QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(above, &press);
        QCoreApplication::sendEvent(above, &release);
    }
}

} // namespace kestrum::ui_kit
