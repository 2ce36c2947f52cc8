#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_core/time/clock.h"

#include <algorithm>
#include <cmath>

namespace annotation_editor {

PointCloudPolylineRenderingSettingsCubit::PointCloudPolylineRenderingSettingsCubit(
    Viewer3dSettingsRepository &repository, kestrum::core::Clock &clock, QObject *parent)
    : Cubit(repository.getPointCloudPolylineRenderingSettings(), parent), m_repository(repository),
      m_save(clock, kSaveDelay, [this] { saveNow(); })
{}

PointCloudPolylineRenderingSettingsCubit::~PointCloudPolylineRenderingSettingsCubit()
{
    close();
}

void PointCloudPolylineRenderingSettingsCubit::toggleWallVisibility()
{
    auto wall = state().wallConfig;
    wall.enabled = !wall.enabled;
    emitAndSave(wall);
}

void PointCloudPolylineRenderingSettingsCubit::setWallHeight(double height)
{
    if (std::isnan(height))
        return;
    auto wall = state().wallConfig;
    wall.wallHeight = std::max(height, kMinimumWallHeight);
    emitAndSave(wall);
}

void PointCloudPolylineRenderingSettingsCubit::setWallOpacity(double opacity)
{
    if (std::isnan(opacity))
        return;
    auto wall = state().wallConfig;
    wall.wallOpacity = std::clamp(opacity, 0.0, 1.0);
    emitAndSave(wall);
}

void PointCloudPolylineRenderingSettingsCubit::toggleCloseAreaFill()
{
    auto wall = state().wallConfig;
    wall.closeAreaFillEnabled = !wall.closeAreaFillEnabled;
    emitAndSave(wall);
}

void PointCloudPolylineRenderingSettingsCubit::toggleHidePointsUnderPolylines()
{
    auto wall = state().wallConfig;
    wall.hidePointsUnderPolylines = !wall.hidePointsUnderPolylines;
    emitAndSave(wall);
}

void PointCloudPolylineRenderingSettingsCubit::emitAndSave(
    const PointCloudPolylineRenderingSettingsWallConfig &wallConfig)
{
    if (isClosed())
        return;
    emit(PointCloudPolylineRenderingSettingsCubitState{wallConfig});
    m_save.schedule();
}

void PointCloudPolylineRenderingSettingsCubit::saveNow()
{
    m_repository.savePointCloudPolylineRenderingSettings(state());
}

void PointCloudPolylineRenderingSettingsCubit::onClose()
{
    m_save.flush();
    Cubit::onClose();
}

} // namespace annotation_editor
