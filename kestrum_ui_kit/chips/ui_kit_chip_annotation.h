#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

struct UIKitChipAnnotationOptions
{
    QString text;
    UIKitIcon icon;
    QColor color;
    QMargins margin;
    std::optional<QMargins> padding; // none: 8 on all sides
    bool lowercase = false;
};

// A square-cornered tag of an annotation label: monospaced bold text on the label's colour, in
// black or white by the colour's luminance.
class UIKitChipAnnotation final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitChipAnnotation(UIKitChipAnnotationOptions options, QWidget *parent = nullptr);

    // Black above a relative luminance of 0.5, white otherwise (0.5 itself gives white).
    [[nodiscard]] static QColor textColorOn(const QColor &fill);
    [[nodiscard]] static double relativeLuminance(const QColor &color);
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont font() const;

    UIKitChipAnnotationOptions m_options;
};

} // namespace kestrum::ui_kit
