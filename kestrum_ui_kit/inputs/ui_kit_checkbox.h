#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct UIKitCheckboxOptions
{
    bool value = false;
    std::function<void(bool)> onChanged;
    std::optional<QColor> activeColor;
    std::optional<QColor> borderColor;
    bool isDisabled = false;
    double size = 20;
    double checkSize = 15;
};

// A square check box. It keeps no value: a tap reports the negated value and the owner rebuilds.
class UIKitCheckbox final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitCheckbox(UIKitCheckboxOptions options, QWidget *parent = nullptr);

    void setValue(bool value);
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QColor primary() const;

    UIKitCheckboxOptions m_options;
};

} // namespace kestrum::ui_kit
