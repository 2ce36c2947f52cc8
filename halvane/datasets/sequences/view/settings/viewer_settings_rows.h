#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace kestrum::ui_kit {
class KsToggle;
}

namespace halvane::sequences {

// A labelled switch row of the settings panel.
[[nodiscard]] kestrum::ui_kit::KsToggle *addSettingsSwitchRow(QWidget *row, const QString &label,
                                                              const QString &key, bool value,
                                                              std::function<void(bool)> onChanged);

// A slider row of the settings panel: label, slider of `steps` steps over 0..1 (the slider's
// integer positions), and the shown value at the right.
struct SettingsSliderRow
{
    QSlider *slider = nullptr;
    QLabel *valueLabel = nullptr;
};

[[nodiscard]] SettingsSliderRow addSettingsSliderRow(QWidget *row, const QString &label,
                                                     const QString &key, int steps, int position,
                                                     const QString &shownValue,
                                                     std::function<void(int)> onMoved);

// A row container in the panel's body style.
[[nodiscard]] QWidget *settingsRow(QWidget *parent);

} // namespace halvane::sequences
