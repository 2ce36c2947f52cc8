#pragma once

#include "halvane/datasets/sequences/view/settings/viewer_settings_rows.h"

#include <QWidget>

namespace annotation_editor {
class AngularHideFilterCubit;
}

namespace halvane::sequences {

// The angle filter section of the viewer settings: the switch, the direction and width
// sliders (5 degree steps, shown clamped into 0..360) and the four half presets. It follows the
// filter holder, which saves every change itself.
class AngularFovFilterSettingsView final : public QWidget
{
    Q_OBJECT

public:
    explicit AngularFovFilterSettingsView(annotation_editor::AngularHideFilterCubit &filter,
                                          QWidget *parent = nullptr);

private:
    void render();

    annotation_editor::AngularHideFilterCubit &m_filter;
    kestrum::ui_kit::KsToggle *m_enabled = nullptr;
    SettingsSliderRow m_direction;
    SettingsSliderRow m_width;
    bool m_rendering = false;
};

} // namespace halvane::sequences
