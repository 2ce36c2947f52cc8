#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"

namespace halvane::sequences {

CuboidVisualizationConfigCubit::CuboidVisualizationConfigCubit(
    kestrum::common::AnnotationColorMode colorMode, QObject *parent)
    : Cubit(CuboidVisualizationConfigState{colorMode, true, true}, parent)
{}

void CuboidVisualizationConfigCubit::changeColorMode(kestrum::common::AnnotationColorMode colorMode)
{
    auto next = state();
    next.colorMode = colorMode;
    emit(next);
}

void CuboidVisualizationConfigCubit::changeShowCuboidPaths(bool show)
{
    auto next = state();
    next.showCuboidPaths = show;
    emit(next);
}

void CuboidVisualizationConfigCubit::changeShowCuboidCenters(bool show)
{
    auto next = state();
    next.showCuboidCenters = show;
    emit(next);
}

SelectedCuboidIsolationSettingsCubit::SelectedCuboidIsolationSettingsCubit(bool addressNamesCuboid,
                                                                           QObject *parent)
    : Cubit(SelectedCuboidIsolationSettingsCubitState{addressNamesCuboid}, parent)
{}

void SelectedCuboidIsolationSettingsCubit::changeIsolationSetting(bool enabled)
{
    emit(SelectedCuboidIsolationSettingsCubitState{enabled});
}

SelectedPolylineIsolationSettingsCubit::SelectedPolylineIsolationSettingsCubit(QObject *parent)
    : Cubit(SelectedPolylineIsolationSettingsCubitState{}, parent)
{}

void SelectedPolylineIsolationSettingsCubit::changeIsolationSetting(bool enabled)
{
    emit(SelectedPolylineIsolationSettingsCubitState{enabled});
}

CameraLockToFrameCubit::CameraLockToFrameCubit(bool locked, QObject *parent)
    : Cubit(CameraLockToFrameState{locked}, parent)
{}

void CameraLockToFrameCubit::toggleCameraLock()
{
    emit(CameraLockToFrameState{!state().locked});
}

CuboidCameraFocusEnabledCubit::CuboidCameraFocusEnabledCubit(QObject *parent)
    : Cubit(CuboidCameraFocusEnabledState{}, parent)
{}

void CuboidCameraFocusEnabledCubit::toggle()
{
    emit(CuboidCameraFocusEnabledState{!state().enabled});
}

void CuboidCameraFocusEnabledCubit::resetToEnabled()
{
    emit(CuboidCameraFocusEnabledState{true});
}

EditorLayoutCubit::EditorLayoutCubit(EditorLayoutType initial, QObject *parent)
    : Cubit(EditorLayoutState{initial}, parent)
{}

void EditorLayoutCubit::setEditorLayoutType(EditorLayoutType type)
{
    emit(EditorLayoutState{type});
}

RightPanelSelectedViewCubit::RightPanelSelectedViewCubit(QObject *parent)
    : Cubit(RightPanelSelectedViewState{}, parent)
{}

void RightPanelSelectedViewCubit::selectView(RightPanelSelectedView view)
{
    emit(RightPanelSelectedViewState{view});
}

ImageSpaceMode3dPreviewSizeAndLocationCubit::ImageSpaceMode3dPreviewSizeAndLocationCubit(
    QObject *parent)
    : Cubit(ImageSpaceMode3dPreviewSizeAndLocationCubitState{}, parent)
{}

} // namespace halvane::sequences
