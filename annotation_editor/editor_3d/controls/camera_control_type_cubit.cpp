#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"

namespace annotation_editor {

CameraControlTypeCubit::CameraControlTypeCubit(Viewer3dSettingsRepository &repository,
                                               CameraControlType initial, QObject *parent)
    : Cubit(CameraControlTypeCubitState{initial}, parent), m_repository(repository)
{}

std::unique_ptr<CameraControlTypeCubit>
CameraControlTypeCubit::create(Viewer3dSettingsRepository &repository, double windowLogicalWidth,
                               QObject *parent)
{
    const auto saved = repository.getCameraControlTypeUserSetting();
    const CameraControlType type = saved ? *saved
                                         : (windowLogicalWidth >= kMouseControlsMinimumWindowWidth
                                                ? CameraControlType::mouseAndKeyboard
                                                : CameraControlType::touch);
    return std::make_unique<CameraControlTypeCubit>(repository, type, parent);
}

void CameraControlTypeCubit::changeControlType(CameraControlType type)
{
    m_repository.saveCameraControlTypeUserSetting(type);
    emit(CameraControlTypeCubitState{type});
}

} // namespace annotation_editor
