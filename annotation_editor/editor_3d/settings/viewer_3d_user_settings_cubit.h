#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "kestrum_core/state/cubit.h"

namespace annotation_editor {

class Viewer3dSettingsRepository;

struct Viewer3dUserSettingsCubitState
{
    ScrollTypeUserSetting scrollType = ScrollTypeUserSetting::natural;

    bool operator==(const Viewer3dUserSettingsCubitState &) const = default;
};

// The app-wide holder of the 3D viewer's scroll direction; starts with the stored one.
class Viewer3dUserSettingsCubit final : public kestrum::core::Cubit<Viewer3dUserSettingsCubitState>
{
    Q_OBJECT

public:
    explicit Viewer3dUserSettingsCubit(Viewer3dSettingsRepository &repository,
                                       QObject *parent = nullptr);

    // Saves the type, then publishes it.
    void changeScrollType(ScrollTypeUserSetting scrollType);

private:
    Viewer3dSettingsRepository &m_repository;
};

} // namespace annotation_editor
