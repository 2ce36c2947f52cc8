#pragma once

#include <QWidget>

#include <functional>

class QSlider;

namespace kestrum::ui_kit {

class UIKitIconButton;

struct ButtonedRangeSliderOptions
{
    double value = 0;
    std::function<void(double)> onChanged;
    double min = 0;
    double max = 100;
    double step = 1;
};

// A stepped slider between a minus and a plus button; each button moves one step (never past
// the bounds, the callback still runs at a bound) and the slider snaps to min + k x step. It
// keeps no value: the owner passes back what onChanged reported.
class ButtonedRangeSlider final : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonedRangeSlider(ButtonedRangeSliderOptions options, QWidget *parent = nullptr);

    void setOptions(ButtonedRangeSliderOptions options);
    // round((max - min) / step), at least 1; a step that is not positive counts as one span.
    [[nodiscard]] int divisions() const;
    [[nodiscard]] double valueAt(int division) const;
    [[nodiscard]] QSlider *slider() const { return m_slider; }
    [[nodiscard]] UIKitIconButton *minusButton() const { return m_minus; }
    [[nodiscard]] UIKitIconButton *plusButton() const { return m_plus; }
    void decrease();
    void increase();

protected:
    void changeEvent(QEvent *event) override;

private:
    void apply();

    ButtonedRangeSliderOptions m_options;
    UIKitIconButton *m_minus;
    QSlider *m_slider;
    UIKitIconButton *m_plus;
    bool m_applying = false;
};

} // namespace kestrum::ui_kit
