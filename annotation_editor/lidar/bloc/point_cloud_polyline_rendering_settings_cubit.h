#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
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

// How 3D polylines are drawn (walls, their height and opacity, area fill, points hidden under
// polylines). Read from the viewer settings at creation; every change is published at once and
// saved 500 ms after the last one of a burst, or at once when the holder closes with a save
// pending.
class PointCloudPolylineRenderingSettingsCubit final
    : public kestrum::core::Cubit<PointCloudPolylineRenderingSettingsCubitState>
{
    Q_OBJECT

public:
    static constexpr auto kSaveDelay = std::chrono::milliseconds(500);
    static constexpr double kMinimumWallHeight = 0.1;

    PointCloudPolylineRenderingSettingsCubit(Viewer3dSettingsRepository &repository,
                                             kestrum::core::Clock &clock,
                                             QObject *parent = nullptr);
    ~PointCloudPolylineRenderingSettingsCubit() override;

    void toggleWallVisibility();
    // Raised to 0.1 when smaller; no upper bound. A value that is not a number is ignored.
    void setWallHeight(double height);
    // Clamped to 0..1. A value that is not a number is ignored.
    void setWallOpacity(double opacity);
    void toggleCloseAreaFill();
    void toggleHidePointsUnderPolylines();

protected:
    void onClose() override;

private:
    void emitAndSave(const PointCloudPolylineRenderingSettingsWallConfig &wallConfig);
    void saveNow();

    Viewer3dSettingsRepository &m_repository;
    kestrum::core::DebouncedAction m_save;
};

} // namespace annotation_editor
