#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class UIKitAnimationController;

// A small pill on/off switch. It shows only the value it was given: a tap reports the negated
// value and the owner rebuilds it; track colour and thumb move animate over 150 ms.
class KsToggle final : public QWidget
{
    Q_OBJECT

public:
    KsToggle(bool value, std::function<void(bool)> onChanged, KsToggleSize size = KsToggleSize::md,
             QWidget *parent = nullptr);

    void setValue(bool value);
    [[nodiscard]] bool value() const { return m_value; }
    [[nodiscard]] QColor trackColor(bool on) const;
    // 0 = off position, 1 = on position (animated).
    [[nodiscard]] double position() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    UIKitAnimationController *m_animation = nullptr;
};

} // namespace kestrum::ui_kit
