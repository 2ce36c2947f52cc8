#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitTransformEffect;
class UIKitTooltip;

// Makes a clickable widget shrink slightly while pressed (to 0.929 over 150 ms) and grow back
// on release or cancel; a completed tap runs onTap. Without onTap it never zooms and keeps the
// cursor of what lies beneath, but still shows its tooltip.
class UIKitZoomAnimator final : public QWidget
{
    Q_OBJECT

public:
    UIKitZoomAnimator(QWidget *child, std::function<void()> onTap,
                      std::optional<QString> tooltip = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] double scale() const;
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }
    [[nodiscard]] QWidget *child() const { return m_child; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_child;
    std::function<void()> m_onTap;
    UIKitAnimationController *m_controller;
    UIKitTransformEffect *m_effect;
    UIKitTooltip *m_tooltip = nullptr;
    UIKitPressTracker m_tracker;
};

} // namespace kestrum::ui_kit
