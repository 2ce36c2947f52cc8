#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// A small white-on-colour button of the banner: a label on white at 15 % (padding 12 x 6,
// radius 4) or a bare glyph at least 24 x 24. Runs its callback on a release inside it.
class UIKitBannerButton final : public QWidget
{
    Q_OBJECT

public:
    UIKitBannerButton(QString label, std::function<void()> onPressed, QWidget *parent = nullptr);
    UIKitBannerButton(UIKitIcon glyph, std::function<void()> onPressed, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    UIKitIcon m_glyph;
    TextStyle m_style;
    std::function<void()> m_onPressed;
    bool m_pressed = false;
};

} // namespace kestrum::ui_kit
