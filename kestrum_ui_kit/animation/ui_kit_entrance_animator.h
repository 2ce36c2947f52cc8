#pragma once

#include <QWidget>

#include <chrono>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitTimer;
class UIKitTransformEffect;

// Plays an entrance effect on its child once, when first shown, after a delay:
//  - fade: opacity 0 -> 1 over 600 ms and a slide from 0.2 of the child's height below (or
//    above with fromTop) over 700 ms; fast halves both;
//  - scale: grows from nothing to full size over 600 ms.
// Both follow the standard ease curve.
class UIKitEntranceAnimator final : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { fade, scale };

    UIKitEntranceAnimator(QWidget *child, Kind kind, std::chrono::milliseconds delay = {},
                          bool fast = false, bool fromTop = false, QWidget *parent = nullptr);

    [[nodiscard]] double opacity() const;
    [[nodiscard]] double scale() const;
    [[nodiscard]] QPointF offset() const;
    [[nodiscard]] bool hasPlayed() const { return m_started; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply(double elapsedMs);

    QWidget *m_child;
    Kind m_kind;
    std::chrono::milliseconds m_delay;
    double m_factor;
    bool m_fromTop;
    bool m_started = false;
    UIKitTimer *m_delayTimer;
    UIKitAnimationController *m_clockwork;
    UIKitTransformEffect *m_effect;
};

// The fade-in wrapper (fades and slides into place).
[[nodiscard]] UIKitEntranceAnimator *makeWebFadeAnimator(QWidget *child,
                                                         std::chrono::milliseconds delay = {},
                                                         bool fast = false, bool fromTop = false,
                                                         QWidget *parent = nullptr);
// The grow-in wrapper.
[[nodiscard]] UIKitEntranceAnimator *makeWebScaleAnimator(QWidget *child,
                                                          std::chrono::milliseconds delay = {},
                                                          QWidget *parent = nullptr);

} // namespace kestrum::ui_kit
