#include "kestrum_ui_kit/tabs/ui_kit_tab_views_slide.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"

#include <QPainter>

#include <chrono>

namespace kestrum::ui_kit {

namespace {
constexpr UIKitCurve kEase(0.25, 0.1, 0.25, 1.0);
} // namespace

UIKitTabViewsSlide::UIKitTabViewsSlide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-tab-views-slide"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_controller = new UIKitAnimationController(this, std::chrono::milliseconds(kDurationMs));
    connect(m_controller, &UIKitAnimationController::valueChanged, this, [this](double value) {
        m_progress = kEase.transform(value);
        update();
    });
}

void UIKitTabViewsSlide::run(const QPixmap &from, QWidget *to, const QRect &area, int direction)
{
    if (from.isNull() || !to || area.isEmpty()) {
        m_controller->stop();
        finish();
        return;
    }
    m_from = from;
    m_to = to->grab();
    m_direction = direction < 0 ? -1 : 1;
    setGeometry(area);
    show();
    raise();
    m_controller->setValue(0);
    m_progress = 0;
    update();
    m_controller->forward([this] { finish(); });
}

void UIKitTabViewsSlide::finish()
{
    hide();
    m_from = {};
    m_to = {};
}

void UIKitTabViewsSlide::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double shift = m_progress * width();
    painter.drawPixmap(QPointF(-m_direction * shift, 0), m_from);
    painter.drawPixmap(QPointF(m_direction * (width() - shift), 0), m_to);
}

} // namespace kestrum::ui_kit
