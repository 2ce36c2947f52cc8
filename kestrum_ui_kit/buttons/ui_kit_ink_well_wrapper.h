#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

struct UIKitInkWellCallbacks
{
    std::function<void()> onTapDown;
    std::function<void()> onTapCancel;
    std::function<void()> onTapUp;
};

// A plain tap detector around one child: tap-down on a left press, tap-up on the release that
// ends it, tap-cancel when the pointer wanders more than 18 px from where it went down or is
// released outside. Draws nothing of its own (no ink, ripple or highlight).
class UIKitInkWellWrapper final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSlop = 18;

    UIKitInkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] bool isTracking() const { return m_tracker.isTracking(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_child;
    UIKitPressTracker m_tracker;
};

// The wrapper the kit's buttons put around their content.
[[nodiscard]] UIKitInkWellWrapper *inkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks,
                                                  QWidget *parent = nullptr);

} // namespace kestrum::ui_kit
