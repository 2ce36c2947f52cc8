#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class UIKitZoomAnimator;

struct StatCardOptions
{
    std::function<void()> onTap;
    QString value;
    QString label;
    QColor borderColor;
    QColor textColor;
    QColor backgroundColor;
};

// One key figure with its caption, right-aligned in a 90 px bordered box that shrinks a little
// while pressed and runs onTap.
class UIKitStatCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitStatCard(const StatCardOptions &options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitZoomAnimator *animator() const { return m_animator; }

private:
    UIKitZoomAnimator *m_animator;
};

} // namespace kestrum::ui_kit
