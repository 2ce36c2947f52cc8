#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr auto kPressDuration = std::chrono::milliseconds(80);
constexpr double kPressDepth = 4.0;
constexpr double kPillRadius = 9999;
constexpr double kGlassSigma = 5.0;
const QColor kProgressColor = QColor::fromRgba(0x66141821);

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}
} // namespace

UIKitPushButton::UIKitPushButton(QWidget *parent, const PushButtonStyle &style,
                                 PushButtonContent content)
    : QWidget(parent), m_style(style), m_content(std::move(content)), m_sink([this] {
          if (m_onPressed)
              m_onPressed();
      }),
      m_tracker({[this] { m_sink.down(); }, [this] { m_sink.up(); }, [this] { m_sink.cancel(); }})
{
    setObjectName(QStringLiteral("hv-push-button"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    m_press = new UIKitAnimationController(this, kPressDuration, 0.0, 1.0);
    connect(m_press, &UIKitAnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_sink.setController(m_press);
    applyStyle();
}

UIKitPushButton::~UIKitPushButton() = default;

void UIKitPushButton::setStyle(const PushButtonStyle &style)
{
    m_style = style;
    applyStyle();
}

void UIKitPushButton::setContent(const PushButtonContent &content)
{
    m_content = content;
    applyStyle();
}

void UIKitPushButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    if (!m_onPressed) {
        m_tracker.cancel();
        m_sink.cancel();
    }
    applyStyle();
}

void UIKitPushButton::applyStyle()
{
    setCursor(m_onPressed ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    const bool fixedWidth = !m_style.fitContent && std::isfinite(m_style.width);
    setSizePolicy(fixedWidth || m_style.fitContent ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);
    setFixedHeight(qRound(m_style.height));
    if (fixedWidth) {
        setFixedWidth(qRound(m_style.width));
    } else {
        setMinimumWidth(sizeHint().width());
        setMaximumWidth(m_style.fitContent ? sizeHint().width() : QWIDGETSIZE_MAX);
    }
    updateGeometry();
    update();
}

double UIKitPushButton::pressOffset() const
{
    return m_style.animatePress ? UIKitCurve::easeInOut().transform(m_press->value()) * kPressDepth
                                : 0.0;
}

double UIKitPushButton::contentWidth() const
{
    if (m_content.isEmpty())
        return 0;
    if (!m_content.icon.isNull())
        return m_content.iconSize + 2 * m_content.horizontalPadding;
    double width = QFontMetricsF(m_content.textStyle.font).horizontalAdvance(m_content.text);
    if (!m_content.leadingIcon.isNull())
        width += m_content.iconSize + m_content.gap;
    if (!m_content.trailingIcon.isNull())
        width += m_content.iconSize + m_content.gap;
    return width + 2 * m_content.horizontalPadding;
}

QSize UIKitPushButton::sizeHint() const
{
    double width = contentWidth();
    if (m_style.fitContent) {
        const double pad =
            m_style.borderRadius >= kPillRadius ? m_style.height / 4 : m_style.borderRadius;
        width =
            std::max(finiteOr(m_style.width, 0.0), width + (m_content.isEmpty() ? 0.0 : 2 * pad));
    } else {
        width = finiteOr(m_style.width, width);
    }
    return QSize(int(std::ceil(width)), qRound(m_style.height));
}

void UIKitPushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, pressOffset());
    const bool transparent = m_style.color.alpha() == 0;
    QRectF surface = QRectF(rect());
    if (!transparent)
        surface.adjust(1, 1, -1, -1);
    const double radius =
        std::min(m_style.borderRadius, std::min(surface.width(), surface.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(surface, radius, radius);
    // A transparent fill is frosted glass: the backdrop blurred with sigma 5.
    if (transparent)
        UIKitBlur::paintBackdrop(painter, this, surface, kGlassSigma, m_style.borderRadius);
    painter.fillPath(shape, m_style.color);
    if (m_style.progress) {
        painter.save();
        painter.setClipPath(shape);
        const double share = std::clamp(*m_style.progress, 0.0, 1.0);
        painter.fillRect(
            QRectF(surface.left(), surface.top(), surface.width() * share, surface.height()),
            kProgressColor);
        painter.restore();
    }
    if (m_style.showBorder) {
        const QColor border = m_style.borderColor.value_or(m_style.color);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(surface.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    QRectF area = QRectF(rect());
    if (m_style.fitContent && !m_content.isEmpty()) {
        const double pad =
            m_style.borderRadius >= kPillRadius ? m_style.height / 4 : m_style.borderRadius;
        area.adjust(pad, 0, -pad, 0);
    }
    painter.setClipPath(shape);
    paintContent(painter, area);
}

void UIKitPushButton::paintContent(QPainter &painter, const QRectF &area) const
{
    if (m_content.isEmpty())
        return;
    const QRectF inner =
        area.adjusted(m_content.horizontalPadding, 0, -m_content.horizontalPadding, 0);
    if (!m_content.icon.isNull()) {
        m_content.icon.paint(painter, inner, m_content.iconSize, m_content.color);
        return;
    }
    const double textWidth =
        QFontMetricsF(m_content.textStyle.font).horizontalAdvance(m_content.text);
    const double rowWidth = contentWidth() - 2 * m_content.horizontalPadding;
    double x = inner.center().x() - rowWidth / 2;
    const auto iconBox = [&](double left) {
        return QRectF(left, inner.center().y() - m_content.iconSize / 2, m_content.iconSize,
                      m_content.iconSize);
    };
    if (!m_content.leadingIcon.isNull()) {
        m_content.leadingIcon.paint(painter, iconBox(x), m_content.iconSize, m_content.color);
        x += m_content.iconSize + m_content.gap;
    }
    painter.setFont(m_content.textStyle.font);
    painter.setPen(m_content.color);
    painter.drawText(QRectF(x, inner.top(), textWidth + 1, inner.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_content.text);
    x += textWidth + m_content.gap;
    if (!m_content.trailingIcon.isNull())
        m_content.trailingIcon.paint(painter, iconBox(x), m_content.iconSize, m_content.color);
}

void UIKitPushButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_onPressed || !m_tracker.press(*event))
        QWidget::mousePressEvent(event);
}

void UIKitPushButton::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker.move(*event, rect());
}

void UIKitPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_tracker.release(*event, rect());
}

void UIKitPushButton::changeEvent(QEvent *event)
{
    // Being disabled mid-press is a cancel.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_tracker.cancel();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
