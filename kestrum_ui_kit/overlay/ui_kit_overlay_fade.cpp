#include "kestrum_ui_kit/overlay/ui_kit_overlay_fade.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"

#include <QPointer>
#include <QWidget>

namespace kestrum::ui_kit {

void UIKitOverlayFade::fadeIn(QWidget *entry, std::chrono::milliseconds duration)
{
    if (!entry || entry->graphicsEffect() || duration.count() <= 0)
        return;
    auto *effect = new UIKitTransformEffect(entry);
    effect->setOpacity(0.0);
    entry->setGraphicsEffect(effect);
    auto *controller = new UIKitAnimationController(entry, duration);
    QObject::connect(controller, &UIKitAnimationController::valueChanged, effect,
                     &UIKitTransformEffect::setOpacity);
    controller->forward([guard = QPointer<QWidget>(entry), effect, controller] {
        if (!guard)
            return;
        if (guard->graphicsEffect() == effect)
            guard->setGraphicsEffect(nullptr);
        controller->deleteLater();
    });
}

} // namespace kestrum::ui_kit
