#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"

namespace annotation_editor {

Viewer3dUserSettingsCubit::Viewer3dUserSettingsCubit(Viewer3dSettingsRepository &repository,
                                                     QObject *parent)
    : Cubit(Viewer3dUserSettingsCubitState{repository.getScrollTypeUserSetting()}, parent),
      m_repository(repository)
{}

void Viewer3dUserSettingsCubit::changeScrollType(ScrollTypeUserSetting scrollType)
{
    m_repository.saveScrollTypeUserSetting(scrollType);
    emit(Viewer3dUserSettingsCubitState{scrollType});
}

} // namespace annotation_editor
