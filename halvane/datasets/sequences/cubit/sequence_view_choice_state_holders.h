#pragma once

#include "halvane/datasets/sequence_url/editor_layout_type.h"
#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_core/state/cubit.h"

#include <QRectF>

namespace halvane::sequences {

// How cuboids are coloured and whether their paths and centres are drawn.
struct CuboidVisualizationConfigState
{
    kestrum::common::AnnotationColorMode colorMode{};
    bool showCuboidPaths = true;
    bool showCuboidCenters = true;
    bool operator==(const CuboidVisualizationConfigState &) const = default;
};

class CuboidVisualizationConfigCubit final
    : public kestrum::core::Cubit<CuboidVisualizationConfigState>
{
public:
    // Starts with the viewer configuration's colour mode.
    explicit CuboidVisualizationConfigCubit(kestrum::common::AnnotationColorMode colorMode,
                                            QObject *parent = nullptr);
    void changeColorMode(kestrum::common::AnnotationColorMode colorMode);
    void changeShowCuboidPaths(bool show);
    void changeShowCuboidCenters(bool show);
};

// Whether only the selected cuboid is shown.
struct SelectedCuboidIsolationSettingsCubitState
{
    bool isolationEnabled = false;
    bool operator==(const SelectedCuboidIsolationSettingsCubitState &) const = default;
};

class SelectedCuboidIsolationSettingsCubit final
    : public kestrum::core::Cubit<SelectedCuboidIsolationSettingsCubitState>
{
public:
    // Enabled when the page address named a cuboid to select.
    explicit SelectedCuboidIsolationSettingsCubit(bool addressNamesCuboid,
                                                  QObject *parent = nullptr);
    void changeIsolationSetting(bool enabled);
};

// Whether only the selected polyline is shown.
struct SelectedPolylineIsolationSettingsCubitState
{
    bool isolationEnabled = false;
    bool operator==(const SelectedPolylineIsolationSettingsCubitState &) const = default;
};

class SelectedPolylineIsolationSettingsCubit final
    : public kestrum::core::Cubit<SelectedPolylineIsolationSettingsCubitState>
{
public:
    explicit SelectedPolylineIsolationSettingsCubit(QObject *parent = nullptr);
    void changeIsolationSetting(bool enabled);
};

// Whether the 3D camera follows the ego vehicle (or the selected cuboid) from frame to frame.
struct CameraLockToFrameState
{
    bool locked = false;
    bool operator==(const CameraLockToFrameState &) const = default;
};

class CameraLockToFrameCubit final : public kestrum::core::Cubit<CameraLockToFrameState>
{
public:
    explicit CameraLockToFrameCubit(bool locked, QObject *parent = nullptr);
    void toggleCameraLock();
};

// Whether the camera windows narrow down to the cameras that see the selected cuboid.
struct CuboidCameraFocusEnabledState
{
    bool enabled = true;
    bool operator==(const CuboidCameraFocusEnabledState &) const = default;
};

class CuboidCameraFocusEnabledCubit final
    : public kestrum::core::Cubit<CuboidCameraFocusEnabledState>
{
public:
    explicit CuboidCameraFocusEnabledCubit(QObject *parent = nullptr);
    void toggle();
    // Every newly selected cuboid starts focused.
    void resetToEnabled();
};

// The viewer's body: the window layout or the objects grid.
struct EditorLayoutState
{
    EditorLayoutType editorLayoutType = EditorLayoutType::windows;
    bool operator==(const EditorLayoutState &) const = default;
};

class EditorLayoutCubit final : public kestrum::core::Cubit<EditorLayoutState>
{
public:
    explicit EditorLayoutCubit(EditorLayoutType initial = EditorLayoutType::windows,
                               QObject *parent = nullptr);
    void setEditorLayoutType(EditorLayoutType type);
};

// The views of the sequence viewer's right panel; the index is the view's panel position.
enum class RightPanelSelectedView {
    sequenceDetails,
    metadata,
    issues,
    history,
    metrics,
    settings,
    convert3dTo2d,
    calibration,
    sequenceStatusHistory,
    cocTimeline,
    practiceTaskFeedback,
};

struct RightPanelSelectedViewState
{
    RightPanelSelectedView selectedView = RightPanelSelectedView::sequenceDetails;
    bool operator==(const RightPanelSelectedViewState &) const = default;
};

// Which view the sequence viewer's right panel shows. Owned by the page hosting the viewer.
class RightPanelSelectedViewCubit final : public kestrum::core::Cubit<RightPanelSelectedViewState>
{
public:
    explicit RightPanelSelectedViewCubit(QObject *parent = nullptr);
    void selectView(RightPanelSelectedView view);
};

// The 3D preview's place in the image-space layout. It keeps its defaults: no control of the
// viewer moves the preview, whose view sizes itself.
struct ImageSpaceMode3dPreviewSizeAndLocationCubitState
{
    QRectF rect;
    bool customized = false;
    bool operator==(const ImageSpaceMode3dPreviewSizeAndLocationCubitState &) const = default;
};

class ImageSpaceMode3dPreviewSizeAndLocationCubit final
    : public kestrum::core::Cubit<ImageSpaceMode3dPreviewSizeAndLocationCubitState>
{
public:
    explicit ImageSpaceMode3dPreviewSizeAndLocationCubit(QObject *parent = nullptr);
};

} // namespace halvane::sequences
