#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_fade.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip_bubble.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
// Distance the tooltip keeps from the window's edges.
constexpr int kScreenMargin = 10;
} // namespace

UIKitTooltipOptions UIKitTooltipOptions::toolbar(const QString &message)
{
    UIKitTooltipOptions options;
    options.message = message;
    options.preferBelow = true;
    options.waitDurationMs = 400;
    options.verticalOffset = 32;
    return options;
}

UIKitTooltip *UIKitTooltip::attach(QWidget *target, const UIKitTooltipOptions &options)
{
    if (!target || (!options.message && !options.richMessage))
        return nullptr;
    return new UIKitTooltip(target, options);
}

UIKitTooltip::UIKitTooltip(QWidget *target, const UIKitTooltipOptions &options)
    : QObject(target), m_target(target), m_options(options), m_waitTimer(new UIKitTimer(target))
{
    setObjectName(QStringLiteral("hv-tooltip-controller"));
    target->setAttribute(Qt::WA_Hover);
    target->installEventFilter(this);
    connect(m_waitTimer, &UIKitTimer::timeout, this, &UIKitTooltip::show);
}

UIKitTooltip::~UIKitTooltip()
{
    UIKitOverlay::remove(m_bubble);
    m_bubble = nullptr;
}

bool UIKitTooltip::isShown() const
{
    return m_bubble && m_bubble->isVisible();
}

void UIKitTooltip::setMessage(const QString &message)
{
    m_options.message = message;
    if (isShown()) {
        hide();
        show();
    }
}

QPoint UIKitTooltip::placement(const QRect &target, const QSize &bubble, const QSize &host,
                               double verticalOffset, bool preferBelow)
{
    const double centreX = target.x() + target.width() / 2.0;
    const double centreY = target.y() + target.height() / 2.0;
    const bool fitsBelow =
        centreY + verticalOffset + bubble.height() <= host.height() - kScreenMargin;
    const bool fitsAbove = centreY - verticalOffset - bubble.height() >= kScreenMargin;
    const bool below = preferBelow ? (fitsBelow || !fitsAbove) : !(fitsAbove || !fitsBelow);
    const double y = below ? centreY + verticalOffset : centreY - verticalOffset - bubble.height();
    double x = 0;
    if (host.width() - 2 * kScreenMargin < bubble.width())
        x = (host.width() - bubble.width()) / 2.0;
    else
        x = std::clamp(centreX - bubble.width() / 2.0, double(kScreenMargin),
                       double(host.width() - kScreenMargin - bubble.width()));
    return QPoint(qRound(x), qRound(y));
}

void UIKitTooltip::show()
{
    m_waitTimer->stop();
    QWidget *host = UIKitOverlay::host(m_target);
    if (!host || !m_target->isVisible())
        return;
    UIKitOverlay::remove(m_bubble);
    m_bubble = nullptr;
    auto *bubble = new UIKitTooltipBubble(m_target, m_options, host);
    m_bubble = bubble;
    const QRect target(UIKitOverlay::mapToHost(m_target, QPoint(0, 0)), m_target->size());
    bubble->move(placement(target, bubble->size(), host->size(), m_options.verticalOffset,
                           m_options.preferBelow));
    UIKitOverlay::insert(m_target, bubble);
    UIKitOverlayFade::fadeIn(bubble);
}

void UIKitTooltip::hide()
{
    m_waitTimer->stop();
    UIKitOverlay::remove(m_bubble);
    m_bubble = nullptr;
}

bool UIKitTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
            if (!isShown() && !m_waitTimer->isActive())
                m_waitTimer->start(std::chrono::milliseconds(m_options.waitDurationMs), true);
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
