#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QWidget>

#include <chrono>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitTimer;

// One line of text; when it does not fit, it scrolls slowly back and forth (about 40 px per
// second, each way taking overflow / 40 s clamped to 2..20 s), starting startDelay after it
// first overflows. Once started it never restarts. Ignores the pointer.
class UIKitAnimatedBannerText final : public QWidget
{
    Q_OBJECT

public:
    UIKitAnimatedBannerText(const QString &text, const TextStyle &style,
                            std::chrono::milliseconds startDelay = std::chrono::seconds(2),
                            QWidget *parent = nullptr);

    [[nodiscard]] double overflow() const;
    [[nodiscard]] double scrollOffset() const;
    [[nodiscard]] bool isScrolling() const;
    [[nodiscard]] std::chrono::milliseconds sweepDuration() const;
    [[nodiscard]] QSize sizeHint() const override;

    // The duration of one sweep for an overflow in pixels.
    [[nodiscard]] static std::chrono::milliseconds sweepDurationFor(double overflow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startIfNeeded();

    QString m_text;
    TextStyle m_style;
    std::chrono::milliseconds m_startDelay;
    UIKitAnimationController *m_animation;
    UIKitTimer *m_delayTimer;
    bool m_started = false;
};

} // namespace kestrum::ui_kit
