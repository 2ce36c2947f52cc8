#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

using namespace std::chrono_literals;

QString UIKitWebStatusIndicator::label(UIKitStatus status)
{
    switch (status) {
    case UIKitStatus::draft:
        return QStringLiteral("draft");
    case UIKitStatus::pending:
        return QStringLiteral("pending");
    case UIKitStatus::paused:
        return QStringLiteral("paused");
    case UIKitStatus::pendingApproval:
        return QStringLiteral("pending-approval");
    case UIKitStatus::customerReview:
        return QStringLiteral("customer-review");
    case UIKitStatus::canceled:
        return QStringLiteral("canceled");
    case UIKitStatus::complete:
        return QStringLiteral("complete");
    case UIKitStatus::archived:
        return QStringLiteral("archived");
    case UIKitStatus::active:
        return QStringLiteral("live");
    case UIKitStatus::error:
        return QStringLiteral("Error");
    case UIKitStatus::reworkRequired:
        return QStringLiteral("rework-required");
    case UIKitStatus::customerApproved:
        return QStringLiteral("customer-approved");
    case UIKitStatus::unattempted:
        return QStringLiteral("unattempted");
    case UIKitStatus::none:
        break;
    }
    return {};
}

char32_t UIKitWebStatusIndicator::glyph(UIKitStatus status)
{
    switch (status) {
    case UIKitStatus::draft:
        return 0xF044;
    case UIKitStatus::pending:
        return 0xF251;
    case UIKitStatus::paused:
        return 0xF04C;
    case UIKitStatus::pendingApproval:
    case UIKitStatus::customerReview:
        return 0xF002;
    case UIKitStatus::canceled:
        return 0xF05E;
    case UIKitStatus::complete:
    case UIKitStatus::customerApproved:
        return 0xF00C;
    case UIKitStatus::archived:
        return 0xF187;
    case UIKitStatus::active:
        return 0xF04B;
    case UIKitStatus::error:
    case UIKitStatus::reworkRequired:
        return 0xF00D;
    case UIKitStatus::unattempted:
        return 0xF141;
    case UIKitStatus::none:
        break;
    }
    return 0;
}

bool UIKitWebStatusIndicator::isRingStatus(UIKitStatus status)
{
    return status == UIKitStatus::pending || status == UIKitStatus::active ||
           status == UIKitStatus::pendingApproval || status == UIKitStatus::customerReview;
}

UIKitWebStatusIndicator::UIKitWebStatusIndicator(const StatusIndicatorOptions &options,
                                                 QWidget *parent)
    : QWidget(parent), m_options(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_options.status == UIKitStatus::none) {
        setFixedSize(0, 0);
        return;
    }
    if (m_options.asChip) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        UIKitChipOptions chip;
        chip.text = label(m_options.status);
        chip.icon = UIKitIcon::light(glyph(m_options.status));
        chip.color = colorFromUIKitStatus(this, m_options.status);
        chip.textColor = QColor(Qt::white);
        chip.showBorder = true;
        chip.borderColor = QColor(Qt::transparent);
        chip.padding = m_options.chipPadding.value_or(QMargins());
        m_chip = new UIKitChip(chip, this);
        layout->addWidget(m_chip);
    } else {
        const int side = static_cast<int>(std::ceil(1.5 * m_options.size));
        setFixedSize(side, side);
        if (isRing())
            m_spin = new UIKitAnimationController(this, 1400ms);
        if (m_spin)
            connect(m_spin, &UIKitAnimationController::valueChanged, this, [this] { update(); });
    }
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    UIKitTooltipOptions tip;
    tip.message = label(m_options.status);
    tip.preferBelow = true;
    tip.waitDurationMs = 400;
    tip.verticalOffset = 32;
    m_tooltip = UIKitTooltip::attach(this, tip);
}

QColor UIKitWebStatusIndicator::trackColor() const
{
    const QColor c = colorFromUIKitStatus(this, m_options.status);
    return UIKitTheme::isDarkMode(this) ? UIKitColor::darken(c, 25) : UIKitColor::lighten(c, 50);
}

QSize UIKitWebStatusIndicator::sizeHint() const
{
    if (m_options.status == UIKitStatus::none)
        return {0, 0};
    if (m_chip)
        return m_chip->sizeHint();
    const int side = static_cast<int>(std::ceil(1.5 * m_options.size));
    return {side, side};
}

void UIKitWebStatusIndicator::showEvent(QShowEvent *)
{
    if (m_spin && !m_spin->isAnimating())
        m_spin->repeat(0.0, 1.0, 1400ms);
}

void UIKitWebStatusIndicator::hideEvent(QHideEvent *)
{
    if (m_spin)
        m_spin->stop();
}

void UIKitWebStatusIndicator::paintEvent(QPaintEvent *)
{
    if (m_options.status == UIKitStatus::none || m_chip)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_options.size;
    const QColor c = colorFromUIKitStatus(this, m_options.status);
    const QPointF centre(width() / 2.0, height() / 2.0);
    if (isRing()) {
        const double stroke = 0.2 * s;
        const double radius = 0.75 * s - 0.1 * s - stroke / 2;
        const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.setPen(QPen(trackColor(), stroke));
        painter.drawEllipse(ring);
        // An indeterminate arc: a quarter-to-three-quarter sweep turning once per period.
        const double phase = m_spin ? m_spin->value() : 0.0;
        const int start = static_cast<int>(-phase * 360.0 * 16.0);
        const int span = static_cast<int>((90.0 + 180.0 * std::sin(phase * M_PI)) * 16.0);
        painter.setPen(QPen(c, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, start + 90 * 16, -span);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(centre, 0.35 * s, 0.35 * s);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(c);
    painter.drawEllipse(centre, 0.75 * s, 0.75 * s);
    UIKitIcon::solid(glyph(m_options.status))
        .paint(painter, QRectF(rect()), s, UIKitColor::getAppCanvasColor(this));
}

} // namespace kestrum::ui_kit
