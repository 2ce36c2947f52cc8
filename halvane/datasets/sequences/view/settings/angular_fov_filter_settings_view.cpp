#include "halvane/datasets/sequences/view/settings/angular_fov_filter_settings_view.h"

#include "halvane/datasets/sequences/view/settings/viewer_settings_rows.h"

#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using annotation_editor::AngularHidePreset;

namespace {

constexpr int kAngleDivisions = 72;
constexpr double kAngleStep = 360.0 / kAngleDivisions;

int angleSliderPosition(double degrees)
{
    return static_cast<int>(std::lround(std::clamp(degrees, 0.0, 360.0) / kAngleStep));
}

QString angleText(double degrees)
{
    return QString::number(std::lround(std::clamp(degrees, 0.0, 360.0))) + QChar(0x00B0);
}

} // namespace

AngularFovFilterSettingsView::AngularFovFilterSettingsView(
    annotation_editor::AngularHideFilterCubit &filter, QWidget *parent)
    : QWidget(parent), m_filter(filter)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-angular-fov-section"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto &state = m_filter.state();
    auto *title = new QLabel(QStringLiteral("Hide points by angle"), this);
    title->setFont(UIKitTheme::ksLabelSmall().font);
    title->setContentsMargins(16, 8, 16, 0);
    column->addWidget(title);

    auto *enabledRow = settingsRow(this);
    m_enabled =
        addSettingsSwitchRow(enabledRow, QStringLiteral("Enabled"),
                             QStringLiteral("hv-datasets-sequences-angular-fov-enabled-switch"),
                             state.enabled, [this](bool) {
                                 if (!m_rendering)
                                     m_filter.toggleEnabled();
                             });
    column->addWidget(enabledRow);

    auto *directionRow = settingsRow(this);
    m_direction =
        addSettingsSliderRow(directionRow, QStringLiteral("Direction"),
                             QStringLiteral("hv-datasets-sequences-angular-fov-direction-slider"),
                             kAngleDivisions, angleSliderPosition(state.centerAngleDeg),
                             angleText(state.centerAngleDeg), [this](int position) {
                                 if (!m_rendering)
                                     m_filter.setCenterAngle(position * kAngleStep);
                             });
    column->addWidget(directionRow);

    auto *widthRow = settingsRow(this);
    m_width = addSettingsSliderRow(widthRow, QStringLiteral("Width"),
                                   QStringLiteral("hv-datasets-sequences-angular-fov-width-slider"),
                                   kAngleDivisions, angleSliderPosition(state.openingAngleDeg),
                                   angleText(state.openingAngleDeg), [this](int position) {
                                       if (!m_rendering)
                                           m_filter.setOpeningAngle(position * kAngleStep);
                                   });
    column->addWidget(widthRow);

    auto *presets = new QWidget(this);
    auto *presetsLayout = new QHBoxLayout(presets);
    presetsLayout->setContentsMargins(16, 4, 16, 8);
    presetsLayout->setSpacing(6);
    const std::tuple<AngularHidePreset, const char *, const char *> entries[] = {
        {AngularHidePreset::showFrontHalf, "Front half", "showFrontHalf"},
        {AngularHidePreset::showRearHalf, "Rear half", "showRearHalf"},
        {AngularHidePreset::showLeftHalf, "Left half", "showLeftHalf"},
        {AngularHidePreset::showRightHalf, "Right half", "showRightHalf"},
    };
    for (const auto &[preset, label, name] : entries) {
        ToolbarButtonOptions options;
        options.label = QString::fromLatin1(label);
        options.labelStyle = UIKitTheme::ksLabelExtraSmall();
        options.color = UIKitColor::getAppCardColor(this);
        options.hoverColor = UIKitColor::getBackground3(this);
        options.tapColor = UIKitColor::getBackground4(this);
        options.contentColor = UIKitColor::getTextColor(this);
        options.height = 28;
        options.onPressed = [this, preset = preset] { m_filter.applyPreset(preset); };
        auto *button = new UIKitWebBaseToolbarButton(options, presets);
        button->setObjectName(QStringLiteral("hv-datasets-sequences-angular-fov-preset-") +
                              QString::fromLatin1(name));
        presetsLayout->addWidget(button);
    }
    column->addWidget(presets);
    connect(&m_filter, &kestrum::core::StateHolder::stateChanged, this, [this] { render(); });
}

void AngularFovFilterSettingsView::render()
{
    const auto &state = m_filter.state();
    m_rendering = true;
    m_enabled->setValue(state.enabled);
    m_direction.slider->setValue(angleSliderPosition(state.centerAngleDeg));
    m_direction.valueLabel->setText(angleText(state.centerAngleDeg));
    m_width.slider->setValue(angleSliderPosition(state.openingAngleDeg));
    m_width.valueLabel->setText(angleText(state.openingAngleDeg));
    m_rendering = false;
}

} // namespace halvane::sequences
