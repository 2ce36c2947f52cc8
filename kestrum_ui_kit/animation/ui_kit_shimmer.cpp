#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QtDebug>

namespace kestrum::ui_kit {

namespace {
constexpr auto kSweepPeriod = std::chrono::milliseconds(1000);
constexpr double kSweepFrom = -0.5;
constexpr double kSweepTo = 1.5;

// Repaints the child's own pixels with the controller's gradient (source-atop); draws nothing
// while the controller has no size yet.
class ShimmerEffect final : public QGraphicsEffect
{
public:
    ShimmerEffect(QWidget *child, QObject *parent) : QGraphicsEffect(parent), m_child(child) {}

    void setController(UIKitShimmerController *controller) { m_controller = controller; }

protected:
    void draw(QPainter *painter) override
    {
        if (!m_controller) {
            drawSource(painter);
            return;
        }
        if (!m_controller->isSized())
            return;
        QPoint origin;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &origin);
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const qreal ratio = source.devicePixelRatio();
        image.setDevicePixelRatio(ratio);
        {
            QPainter tint(&image);
            tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            const QPoint offset = m_child->mapTo(m_controller, QPoint(0, 0));
            QLinearGradient gradient = m_controller->gradient();
            gradient.setStart(gradient.start() - offset - origin);
            gradient.setFinalStop(gradient.finalStop() - offset - origin);
            tint.fillRect(QRectF(QPointF(0, 0), QSizeF(image.size()) / ratio), gradient);
        }
        painter->drawImage(origin, image);
    }

private:
    QWidget *m_child;
    QPointer<UIKitShimmerController> m_controller;
};
} // namespace

UIKitShimmerController::UIKitShimmerController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-shimmer-controller"));
    pickGradient();
}

UIKitShimmerController::~UIKitShimmerController() = default;

UIKitShimmerController *UIKitShimmerController::of(const QWidget *context)
{
    for (QWidget *widget = context ? context->parentWidget() : nullptr; widget;
         widget = widget->parentWidget())
        if (auto *controller = qobject_cast<UIKitShimmerController *>(widget))
            return controller;
    return nullptr;
}

void UIKitShimmerController::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        pickGradient();
    QWidget::changeEvent(event);
}

void UIKitShimmerController::pickGradient()
{
    const bool dark = UIKitTheme::isDarkMode(this);
    if (m_isDarkMode == dark)
        return;
    m_isDarkMode = dark;
    const QColor edge = QColor::fromRgba(dark ? 0xFF1E1E1E : 0xFFF5F5F5);
    const QColor band = QColor::fromRgba(dark ? 0xFF41454D : 0xFFF0F2F7);
    m_stops = {{0.1, edge}, {0.3, band}, {0.4, edge}};
    update();
    Q_EMIT animationChanged();
}

QLinearGradient UIKitShimmerController::gradient() const
{
    const double shift = (m_animation ? m_animation->value() : 0.0) * width();
    QLinearGradient gradient(QPointF(shift, height() / 2.0),
                             QPointF(width() + shift, height() / 2.0));
    gradient.setStops(m_stops);
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

void UIKitShimmerController::subscribeOnAnimation()
{
    if (m_subscriberCount == 0 && !m_animation) {
        m_animation = new UIKitAnimationController(this, kSweepPeriod, kSweepFrom, kSweepTo);
        m_animation->repeat(kSweepFrom, kSweepTo, kSweepPeriod);
        Q_EMIT animationChanged();
    }
    ++m_subscriberCount;
}

void UIKitShimmerController::unSubscribeFromAnimation()
{
    if (m_subscriberCount <= 0)
        return;
    if (--m_subscriberCount == 0 && m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
        Q_EMIT animationChanged();
    }
}

UIKitShimmerLoading::UIKitShimmerLoading(QWidget *child, bool isLoading, QWidget *parent)
    : QWidget(parent), m_child(child), m_isLoading(isLoading)
{
    setObjectName(QStringLiteral("hv-shimmer-loading"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
}

UIKitShimmerLoading::~UIKitShimmerLoading()
{
    deactivate();
}

void UIKitShimmerLoading::setLoading(bool isLoading)
{
    if (m_isLoading == isLoading)
        return;
    m_isLoading = isLoading;
    if (isLoading)
        activate();
    else
        deactivate();
}

bool UIKitShimmerLoading::event(QEvent *event)
{
    // The controller is found once the placeholder sits in the tree.
    if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && m_isLoading)
        activate();
    return QWidget::event(event);
}

void UIKitShimmerLoading::activate()
{
    if (m_subscribed || !m_isLoading)
        return;
    UIKitShimmerController *controller = UIKitShimmerController::of(this);
    if (!controller) {
        if (isVisible())
            qWarning("UIKitShimmerLoading needs a UIKitShimmerController above it");
        return;
    }
    m_subscribed = true;
    controller->subscribeOnAnimation();
    auto *effect = new ShimmerEffect(m_child, m_child);
    effect->setController(controller);
    m_child->setGraphicsEffect(effect);
    m_child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (UIKitAnimationController *animation = controller->animation())
        connect(animation, &UIKitAnimationController::valueChanged, effect,
                &QGraphicsEffect::update);
    connect(controller, &UIKitShimmerController::animationChanged, effect,
            &QGraphicsEffect::update);
    effect->setProperty("kestrumShimmerController", QVariant::fromValue<QObject *>(controller));
}

void UIKitShimmerLoading::deactivate()
{
    if (!m_subscribed)
        return;
    m_subscribed = false;
    QGraphicsEffect *effect = m_child->graphicsEffect();
    auto *controller = effect ? qobject_cast<UIKitShimmerController *>(
                                    effect->property("kestrumShimmerController").value<QObject *>())
                              : nullptr;
    m_child->setGraphicsEffect(nullptr);
    m_child->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (controller)
        controller->unSubscribeFromAnimation();
}

} // namespace kestrum::ui_kit
