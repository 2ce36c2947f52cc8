#pragma once

#include <QWidget>

namespace kestrum::ui_kit {

// The selection mark of a card's footer: a size x size box that shows the check glyph while
// selected and stays empty (keeping its space) otherwise.
class UIKitWebCardCheckbox final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebCardCheckbox(bool selected, double size, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // White in dark mode, purple in light mode.
    [[nodiscard]] QColor checkColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

} // namespace kestrum::ui_kit
