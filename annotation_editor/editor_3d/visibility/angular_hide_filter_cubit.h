#pragma once

#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"
#include "kestrum_core/state/cubit.h"
#include "kestrum_core/time/debounced_action.h"

#include <chrono>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace annotation_editor {

class Viewer3dSettingsRepository;

enum class AngularHidePreset { showFrontHalf, showRearHalf, showRightHalf, showLeftHalf };

// The angular hide filter, read from the viewer settings at creation and saved 500 ms after
// the last change (several changes give one write; close writes a pending one at once).
class AngularHideFilterCubit final : public kestrum::core::Cubit<AngularHideFilterState>
{
    Q_OBJECT

public:
    static constexpr auto kSaveDelay = std::chrono::milliseconds(500);

    AngularHideFilterCubit(Viewer3dSettingsRepository &repository, kestrum::core::Clock &clock,
                           QObject *parent = nullptr);
    ~AngularHideFilterCubit() override;

    // Enables the filter hiding the half around the preset's centre.
    void applyPreset(AngularHidePreset preset);
    // Clamped to 0..360; a value that is not a number is ignored.
    void setOpeningAngle(double degrees);
    // Wrapped into 0 <= value < 360; a value that is not finite is ignored.
    void setCenterAngle(double degrees);
    void toggleEnabled();

protected:
    void onClose() override;

private:
    void emitAndSave(const AngularHideFilterState &state);
    void saveNow();

    Viewer3dSettingsRepository &m_repository;
    kestrum::core::DebouncedAction m_save;
};

} // namespace annotation_editor
