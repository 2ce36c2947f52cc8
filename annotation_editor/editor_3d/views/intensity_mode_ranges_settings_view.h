#pragma once

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"

#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {
class KsMultiThumbSlider;
class UIKitIconButton;
} // namespace kestrum::ui_kit

namespace annotation_editor {

class Viewer3dControllerCubit;
struct Viewer3dControllerCubitState;

// The slider positions of the ranges' bounds: lower and upper of each range, in range order.
[[nodiscard]] std::vector<double>
intensityRangeSliderPositions(const std::vector<LidarIntensityRange> &ranges);
// The ranges with the bounds of the slider positions (two per range), colours and lightness
// kept.
[[nodiscard]] std::vector<LidarIntensityRange>
intensityRangesFromSliderPositions(const std::vector<LidarIntensityRange> &ranges,
                                   const std::vector<double> &positions);
// The label above a thumb: the intensity in percent, truncated.
[[nodiscard]] QString intensityThumbLabel(double sliderPosition);

// The heat range editor: the "Heat Range" label with the reset button, and a slider of two
// thumbs per range of the current intensity or rainbow mode (hidden for other modes). Every
// slider change sets the controller's intensity ranges; reset sets the fallback ones.
class IntensityModeRangesSettingsView final : public QWidget
{
public:
    static constexpr int kSliderDivisions = 100;

    explicit IntensityModeRangesSettingsView(Viewer3dControllerCubit &controller,
                                             QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::KsMultiThumbSlider &slider() const { return *m_slider; }
    void resetRanges();

private:
    void render(const Viewer3dControllerCubitState &state);
    void onSliderChanged(const std::vector<double> &positions);

    Viewer3dControllerCubit &m_controller;
    kestrum::ui_kit::KsMultiThumbSlider *m_slider;
    std::vector<LidarIntensityRange> m_ranges;
};

} // namespace annotation_editor
