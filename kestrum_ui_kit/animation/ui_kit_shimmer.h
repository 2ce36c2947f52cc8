#pragma once

#include <QLinearGradient>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;

// The shared source of the loading shimmer: one gradient band sweeping left to right once per
// second across the controller's whole area, so every placeholder below it shines in step. The
// animation exists only while some placeholder is loading.
class UIKitShimmerController final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitShimmerController(QWidget *parent = nullptr);
    ~UIKitShimmerController() override;

    // The nearest controller above the widget, or nullptr.
    [[nodiscard]] static UIKitShimmerController *of(const QWidget *context);

    void subscribeOnAnimation();
    void unSubscribeFromAnimation();
    [[nodiscard]] int subscriberCount() const { return m_subscriberCount; }
    [[nodiscard]] UIKitAnimationController *animation() const { return m_animation; }
    [[nodiscard]] bool isSized() const { return !size().isEmpty(); }
    // The gradient over the controller's area, shifted by the sweep.
    [[nodiscard]] QLinearGradient gradient() const;
    [[nodiscard]] bool gradientIsDark() const { return m_isDarkMode.value_or(false); }

Q_SIGNALS:
    void animationChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void pickGradient();

    std::optional<bool> m_isDarkMode;
    QGradientStops m_stops;
    UIKitAnimationController *m_animation = nullptr;
    int m_subscriberCount = 0;
};

// A placeholder that, while loading, repaints its child's own pixels with the controller's
// moving gradient (source-atop) and ignores the pointer. It must have a controller above it.
class UIKitShimmerLoading final : public QWidget
{
    Q_OBJECT

public:
    UIKitShimmerLoading(QWidget *child, bool isLoading, QWidget *parent = nullptr);
    ~UIKitShimmerLoading() override;

    void setLoading(bool isLoading);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QWidget *child() const { return m_child; }

protected:
    bool event(QEvent *event) override;

private:
    void activate();
    void deactivate();

    QWidget *m_child;
    bool m_isLoading;
    bool m_subscribed = false;
};

} // namespace kestrum::ui_kit
