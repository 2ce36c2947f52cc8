#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"

#include <QImage>

#include <functional>

namespace kestrum::ui_kit {

// The toolbar's logo button: 8 px of left padding, then the logomark (white in dark mode,
// black in light mode, 22.56 high), a 6 px gap and the chevron. 51 x 51, transparent at rest.
class UIKitWebToolbarMarkButton final : public UIKitWebBaseToolbarButton
{
    Q_OBJECT

public:
    explicit UIKitWebToolbarMarkButton(std::function<void()> onPressed, QWidget *parent = nullptr);

    static constexpr double kMarkHeight = 22.56;
    // The asset drawn in the mode in force at the button.
    [[nodiscard]] QString markAsset() const;
    [[nodiscard]] const QImage &markImage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_mark;
    QString m_markFor;
};

} // namespace kestrum::ui_kit
