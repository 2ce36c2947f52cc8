#pragma once

#include <QWidget>

namespace annotation_editor {
class AngularHideFilterCubit;
class CameraControlTypeCubit;
class CursorRayChangeNotifier;
class EquidistantCompressionSettingsCubit;
class PointCloudPolylineRenderingSettingsCubit;
class Viewer3dUserSettingsCubit;
} // namespace annotation_editor
namespace kestrum::ui_kit {
class UIKitSectionTile;
}

namespace halvane::sequences {

class AnnotationOpacitySource;

// The holders the viewer settings panel edits; a section whose holder is absent is left out.
struct Viewer3dSettingsHolders
{
    annotation_editor::Viewer3dUserSettingsCubit *userSettings = nullptr;
    annotation_editor::CameraControlTypeCubit *cameraControlType = nullptr;
    AnnotationOpacitySource *annotationOpacity = nullptr;
    annotation_editor::PointCloudPolylineRenderingSettingsCubit *polylineRendering = nullptr;
    annotation_editor::CursorRayChangeNotifier *cursorRay = nullptr;
    annotation_editor::AngularHideFilterCubit *angularFilter = nullptr;
    annotation_editor::EquidistantCompressionSettingsCubit *projectionCorrection = nullptr;
};

// The "Camera controls" section: "Mouse and Keyboard" and "Touch" (with "Joystick" between
// them when allowed). A saved choice the section does not offer selects nothing.
[[nodiscard]] kestrum::ui_kit::UIKitSectionTile *
buildCameraControlsTypeTile(annotation_editor::CameraControlTypeCubit &cubit, QWidget *parent,
                            bool allowJoystick = false);

// The content of the sequence viewer's "Settings" panel: expandable sections for scrolling,
// camera controls, annotation opacity, 3D polyline rendering with the cursor ray, the angle
// filter and the projection correction. It keeps nothing itself.
class Viewer3dSettingsRightPanelView final : public QWidget
{
    Q_OBJECT

public:
    explicit Viewer3dSettingsRightPanelView(Viewer3dSettingsHolders holders,
                                            QWidget *parent = nullptr);

    // Opens every section (the rows exist only while a section is open).
    void expandAll();

private:
    Viewer3dSettingsHolders m_holders;
};

// The wall height the slider position (0..20 over 0..1) stands for: twice the position, at
// least 0.1 m.
[[nodiscard]] double wallHeightForSliderPosition(int position);

} // namespace halvane::sequences
