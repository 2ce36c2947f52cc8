#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QSlider;
class QToolButton;

namespace kestrum::common {
class ImageColorTransformationCubit;
class ImageColorTransformationCubitState;
} // namespace kestrum::common

namespace annotation_editor {

// The image colour adjustments: a row of presets and seven sliders (brightness, contrast,
// gamma, saturation, exposure, shadows, highlights), each with a reset button that is enabled
// while its value is 0.001 or more away from the default. The panel keeps no state: it shows
// the holder's state and calls its setters, so panels on one holder stay in step.
class ImageBrightnessAndContrastControls final : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBrightnessAndContrastControls(
        kestrum::common::ImageColorTransformationCubit &cubit, QWidget *parent = nullptr);
    ~ImageBrightnessAndContrastControls() override;

    // One slider row as the panel shows it: the label (also the row's key suffix), its range
    // and default, and how it reads and writes the holder.
    struct SliderRow
    {
        QString label;
        char32_t icon;
        double min;
        double max;
        double defaultValue;
        std::function<double(const kestrum::common::ImageColorTransformationCubitState &)> read;
        std::function<void(kestrum::common::ImageColorTransformationCubit &, double)> write;
    };
    [[nodiscard]] static const std::vector<SliderRow> &sliderRows();

private:
    void render(const kestrum::common::ImageColorTransformationCubitState &state);

    struct RowWidgets
    {
        QSlider *slider = nullptr;
        QToolButton *reset = nullptr;
    };

    QPointer<kestrum::common::ImageColorTransformationCubit> m_cubit;
    std::vector<RowWidgets> m_rows;
    bool m_rendering = false;
    kestrum::core::Subscription m_subscription;
};

} // namespace annotation_editor
