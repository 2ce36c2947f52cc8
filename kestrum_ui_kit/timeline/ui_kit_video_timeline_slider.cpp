#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
const QColor kVideoTimelineSliderPurple = QColor::fromRgba(0xFFA422E1);
constexpr double kVideoTimelineSliderInset = 16;
constexpr double kHaloRadius = 16;
constexpr double kBubbleLift = 28;

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

QFont bubbleFont()
{
    QFont font = UIKitTheme::ksBodySmall().font;
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}
// The time bubble: a rounded grey box with white tabular figures.
class TimeBubble final : public QWidget
{
public:
    explicit TimeBubble(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hv-video-timeline-bubble"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIKitColor::withOpacity(QColor::fromRgba(0xFF676B73), 0.9));
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        painter.setPen(Qt::white);
        painter.setFont(bubbleFont());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text);
    }
};
} // namespace

UIKitVideoTimelineSlider::UIKitVideoTimelineSlider(UIKitVideoTimelineSliderOptions options,
                                                   QWidget *parent)
    : QWidget(parent), m_options(std::move(options)),
      m_growth(new UIKitAnimationController(this, std::chrono::milliseconds(150)))
{
    setObjectName(QStringLiteral("hv-video-timeline-slider"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    connect(m_growth, &UIKitAnimationController::valueChanged, this, [this] { update(); });
}

UIKitVideoTimelineSlider::~UIKitVideoTimelineSlider()
{
    if (m_bubble)
        UIKitOverlay::remove(m_bubble);
}

void UIKitVideoTimelineSlider::setOptions(UIKitVideoTimelineSliderOptions options)
{
    m_options = std::move(options);
    update();
}

double UIKitVideoTimelineSlider::progressFromLocalX(double x, double width)
{
    if (!(width - 2 * kVideoTimelineSliderInset > 0) || !std::isfinite(x))
        return 0;
    return std::clamp((x - kVideoTimelineSliderInset) / (width - 2 * kVideoTimelineSliderInset),
                      0.0, 1.0);
}

QString UIKitVideoTimelineSlider::formatDuration(std::chrono::milliseconds duration)
{
    const qint64 totalSeconds = std::max<qint64>(0, duration.count() / 1000);
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - hours * 60;
    const qint64 seconds = totalSeconds - (totalSeconds / 60) * 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

double UIKitVideoTimelineSlider::shownValue() const
{
    return std::isfinite(m_options.value) ? std::clamp(m_options.value, 0.0, 1.0) : 0.0;
}

double UIKitVideoTimelineSlider::growth() const
{
    return UIKitCurve::easeOut().transform(m_growth->value());
}

double UIKitVideoTimelineSlider::trackHeight() const
{
    return lerp(4, 6, growth());
}

double UIKitVideoTimelineSlider::thumbRadius() const
{
    return m_dragging ? 10 : lerp(6, 8, growth());
}

QColor UIKitVideoTimelineSlider::haloColor() const
{
    return (m_hovering || m_dragging) ? UIKitColor::withOpacity(kVideoTimelineSliderPurple, 0.2)
                                      : QColor(Qt::transparent);
}

QPointF UIKitVideoTimelineSlider::thumbCentre() const
{
    return QPointF(kVideoTimelineSliderInset +
                       (width() - 2 * kVideoTimelineSliderInset) * shownValue(),
                   height() / 2.0);
}

std::optional<QString> UIKitVideoTimelineSlider::bubbleText() const
{
    if (!m_hovering || !m_hoverProgress || !m_options.duration)
        return std::nullopt;
    const auto at = std::chrono::milliseconds(
        std::llround(double(m_options.duration->count()) * *m_hoverProgress));
    return formatDuration(at);
}

QRectF UIKitVideoTimelineSlider::bubbleRect() const
{
    const std::optional<QString> text = bubbleText();
    if (!text)
        return {};
    const QFontMetricsF metrics(bubbleFont());
    const QSizeF size(metrics.horizontalAdvance(*text) + 20, metrics.height() + 12);
    const double centre =
        kVideoTimelineSliderInset + (width() - 2 * kVideoTimelineSliderInset) * *m_hoverProgress;
    return QRectF(QPointF(centre - size.width() / 2, height() - kBubbleLift - size.height()), size);
}

void UIKitVideoTimelineSlider::handleHoverChange(bool hovering)
{
    m_hovering = hovering;
    if (!hovering)
        m_hoverProgress.reset();
    if (hovering || m_dragging)
        m_growth->forward();
    else
        m_growth->reverse();
    syncBubble();
    update();
}

void UIKitVideoTimelineSlider::enterEvent(QEnterEvent *event)
{
    handleHoverChange(true);
    QWidget::enterEvent(event);
}

void UIKitVideoTimelineSlider::leaveEvent(QEvent *event)
{
    handleHoverChange(false);
    QWidget::leaveEvent(event);
}

void UIKitVideoTimelineSlider::mouseMoveEvent(QMouseEvent *event)
{
    const double progress = progressFromLocalX(event->position().x(), width());
    if (m_hovering)
        m_hoverProgress = progress;
    if (m_dragging && m_options.onChanged)
        m_options.onChanged(progress);
    syncBubble();
    update();
}

void UIKitVideoTimelineSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_growth->forward();
    if (m_options.onChangeStart)
        m_options.onChangeStart();
    if (m_options.onChanged)
        m_options.onChanged(progressFromLocalX(event->position().x(), width()));
    update();
}

void UIKitVideoTimelineSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    if (!m_hovering)
        m_growth->reverse();
    const double progress = progressFromLocalX(event->position().x(), width());
    if (m_options.onChangeEnd)
        m_options.onChangeEnd(progress);
    update();
}

void UIKitVideoTimelineSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double track = trackHeight();
    const double y = height() / 2.0 - track / 2.0;
    const double length = std::max(0.0, width() - 2 * kVideoTimelineSliderInset);
    const QPointF thumb = thumbCentre();
    painter.fillRect(QRectF(kVideoTimelineSliderInset, y, length, track),
                     UIKitColor::getBorder1(this));
    painter.fillRect(
        QRectF(kVideoTimelineSliderInset, y, thumb.x() - kVideoTimelineSliderInset, track),
        kVideoTimelineSliderPurple);
    painter.setPen(Qt::NoPen);
    const QColor halo = haloColor();
    if (halo.alpha() > 0) {
        painter.setBrush(halo);
        painter.drawEllipse(thumb, kHaloRadius, kHaloRadius);
    }
    painter.setBrush(kVideoTimelineSliderPurple);
    painter.drawEllipse(thumb, thumbRadius(), thumbRadius());
}

void UIKitVideoTimelineSlider::syncBubble()
{
    const std::optional<QString> text = bubbleText();
    if (!text || !isVisible()) {
        if (m_bubble) {
            UIKitOverlay::remove(m_bubble);
            m_bubble = nullptr;
        }
        return;
    }
    const QRectF local = bubbleRect();
    if (!m_bubble) {
        auto *bubble = new TimeBubble(UIKitOverlay::host(this));
        m_bubble = bubble;
        UIKitOverlay::insert(this, bubble);
    }
    static_cast<TimeBubble *>(m_bubble.data())->text = *text;
    m_bubble->setGeometry(
        QRect(UIKitOverlay::mapToHost(this, local.topLeft().toPoint()), local.size().toSize()));
    m_bubble->raise();
    m_bubble->update();
}

void UIKitVideoTimelineSlider::hideEvent(QHideEvent *event)
{
    handleHoverChange(false);
    QWidget::hideEvent(event);
}

} // namespace kestrum::ui_kit
