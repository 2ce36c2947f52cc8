#include "annotation_editor/editor_3d/views/intensity_mode_ranges_settings_view.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_actions/intensity_heat_range_slider_rules.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/inputs/ks_multi_thumb_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

constexpr char32_t kIntensityResetGlyph = 0xF021;

const std::vector<LidarIntensityRange> *
intensityRangesOfState(const Viewer3dControllerCubitState &state)
{
    const auto *ranges = dynamic_cast<const UsesIntensityRanges *>(
        state.visualizationSettings.visualizationMode.get());
    return ranges ? &ranges->intensityRanges() : nullptr;
}

} // namespace

std::vector<double> intensityRangeSliderPositions(const std::vector<LidarIntensityRange> &ranges)
{
    std::vector<double> positions;
    for (const auto &range : ranges) {
        positions.push_back(intensity_heat_range_slider::sliderPositionFromIntensityFraction(
            range.lowerBoundNormalized()));
        positions.push_back(intensity_heat_range_slider::sliderPositionFromIntensityFraction(
            range.upperBoundNormalized()));
    }
    return positions;
}

std::vector<LidarIntensityRange>
intensityRangesFromSliderPositions(const std::vector<LidarIntensityRange> &ranges,
                                   const std::vector<double> &positions)
{
    std::vector<LidarIntensityRange> result;
    for (std::size_t i = 0; i < ranges.size() && 2 * i + 1 < positions.size(); ++i) {
        LidarIntensityRange range = ranges[i];
        range.lowerBound =
            intensity_heat_range_slider::intensityFractionFromSliderPosition(positions[2 * i]) *
            255;
        range.upperBound =
            intensity_heat_range_slider::intensityFractionFromSliderPosition(positions[2 * i + 1]) *
            255;
        result.push_back(range);
    }
    return result;
}

QString intensityThumbLabel(double sliderPosition)
{
    const double fraction =
        intensity_heat_range_slider::intensityFractionFromSliderPosition(sliderPosition);
    return QString::number(int(fraction * 100 + 1e-9));
}

IntensityModeRangesSettingsView::IntensityModeRangesSettingsView(
    Viewer3dControllerCubit &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller),
      m_slider(new kestrum::ui_kit::KsMultiThumbSlider(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    auto *header = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Heat Range"), this);
    header->addWidget(label, 1);
    kestrum::ui_kit::IconButtonOptions reset;
    reset.icon = kestrum::ui_kit::UIKitIcon::light(kIntensityResetGlyph);
    reset.color = kestrum::ui_kit::UIKitColor::getForeground2(this);
    reset.size = 12;
    reset.onPressed = [this] { resetRanges(); };
    auto *resetButton = new kestrum::ui_kit::UIKitIconButton(reset, this);
    resetButton->setObjectName(QStringLiteral("hv-intensity-ranges-reset"));
    header->addWidget(resetButton);
    column->addLayout(header);

    m_slider->setObjectName(QStringLiteral("hv-intensity-ranges-slider"));
    m_slider->setDivisions(kSliderDivisions);
    m_slider->setThumbRadius(intensity_heat_range_slider::kThumbRadius);
    m_slider->setTrackColor(kestrum::ui_kit::UIKitColor::getBorder1(this));
    m_slider->setLabelColor(kestrum::ui_kit::UIKitColor::getForeground2(this));
    m_slider->setLabelFormatter([](int, double position) { return intensityThumbLabel(position); });
    column->addWidget(m_slider);
    connect(m_slider, &kestrum::ui_kit::KsMultiThumbSlider::valuesChanged, this,
            [this](const std::vector<double> &positions) { onSliderChanged(positions); });

    render(controller.state());
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) { render(state); });
}

void IntensityModeRangesSettingsView::resetRanges()
{
    m_controller.changeIntensitySettings(
        LidarIntensityVisualizationMode::fallback()->intensityRanges());
}

void IntensityModeRangesSettingsView::render(const Viewer3dControllerCubitState &state)
{
    const auto *ranges = intensityRangesOfState(state);
    m_slider->setVisible(ranges != nullptr);
    if (!ranges)
        return;
    m_ranges = *ranges;
    m_slider->setValues(intensityRangeSliderPositions(m_ranges));
    std::vector<QColor> thumbs;
    std::vector<QColor> segments;
    const QColor border = kestrum::ui_kit::UIKitColor::getBorder1(this);
    for (int i = 0; i < int(m_ranges.size()) * 2; ++i)
        thumbs.push_back(intensity_heat_range_slider::thumbColor(m_ranges, i));
    for (int i = 0; i <= int(m_ranges.size()) * 2; ++i)
        segments.push_back(intensity_heat_range_slider::trackSegmentColor(m_ranges, i, border));
    m_slider->setThumbColors(std::move(thumbs));
    m_slider->setSegmentColors(std::move(segments));
}

void IntensityModeRangesSettingsView::onSliderChanged(const std::vector<double> &positions)
{
    m_controller.changeIntensitySettings(intensityRangesFromSliderPositions(m_ranges, positions));
}

} // namespace annotation_editor
