#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"

#include "kestrum_core/state/cubit.h"

namespace annotation_editor {

class Viewer3dSettingsRepository;

struct CameraControlTypeCubitState
{
    CameraControlType controlType = CameraControlType::mouseAndKeyboard;

    bool operator==(const CameraControlTypeCubitState &) const = default;
};

// Which camera controls the 3D viewer offers besides the keyboard: mouse, on-screen joysticks
// or touch gestures. The choice is saved in the viewer settings.
class CameraControlTypeCubit final : public kestrum::core::Cubit<CameraControlTypeCubitState>
{
public:
    static constexpr const char *kProvidedKey = "annotation_editor.CameraControlTypeCubit";
    // Narrower windows start with touch controls when nothing is saved.
    static constexpr double kMouseControlsMinimumWindowWidth = 600;

    CameraControlTypeCubit(Viewer3dSettingsRepository &repository, CameraControlType initial,
                           QObject *parent = nullptr);

    // The saved type, or by the window's logical width when none is saved.
    [[nodiscard]] static std::unique_ptr<CameraControlTypeCubit>
    create(Viewer3dSettingsRepository &repository, double windowLogicalWidth,
           QObject *parent = nullptr);

    // Saves the type first, then publishes it.
    void changeControlType(CameraControlType type);

private:
    Viewer3dSettingsRepository &m_repository;
};

} // namespace annotation_editor
