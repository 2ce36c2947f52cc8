#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor_3d/camera/camera_projection_mode.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace annotation_editor {

class ActiveCamerasProvider;

class SwitchProjectionModeEditorActionCubitState final
    : public EditorActionStateOf<SwitchProjectionModeEditorActionCubitState>
{
public:
    static constexpr auto kActionKey = "SwitchProjectionModeEditorActionCubitState";

    SwitchProjectionModeEditorActionCubitState() : EditorActionStateOf(kActionKey, false) {}

    CameraProjectionMode cameraProjectionMode = PerspectiveCameraProjectionMode{};

    bool operator==(const SwitchProjectionModeEditorActionCubitState &) const = default;
};

// Offered while the cuboid tool edits a set cuboid, in an editor whose only figure type is
// the point-cloud polyline (`pointCloudPolylineFigureType`), or while a point-cloud polyline
// is selected.
[[nodiscard]] bool
checkIfProjectionChangeAvailable(const EditorCubitState &state,
                                 std::optional<FigureType> pointCloudPolylineFigureType);

// Switches the 3D camera between the perspective view and an orthographic one: around the
// edited cuboid while the cuboid tool edits one, else straight down on what the active camera
// sees.
class SwitchProjectionModeEditorActionCubit final
    : public EditorActionCubit<SwitchProjectionModeEditorActionCubitState>
{
public:
    static constexpr const char *kProvidedKey =
        "annotation_editor.SwitchProjectionModeEditorActionCubit";

    struct Inputs
    {
        // The 3D viewer's cameras; may answer null before the scene exists.
        std::function<const ActiveCamerasProvider *()> activeCamerasProvider;
        // The height of the ground under the shown point clouds, for the straight-down view.
        std::function<float()> groundHeightProvider;
        // The point-cloud polyline figure's type, when the editor has that tool.
        std::optional<FigureType> pointCloudPolylineFigureType;
    };

    explicit SwitchProjectionModeEditorActionCubit(Inputs inputs, QObject *parent = nullptr);

    // A straight-down view that cannot be made (no cameras, or no ground edge in sight) is
    // reported and the mode stays.
    QCoro::Task<void> onTriggered() override;

private:
    Inputs m_inputs;
};

// Creates the projection action for the widgets below its host and owns it (closed when the
// provider dies). Whenever the mode changes, the Viewer3dControllerCubit provided at or above
// the host switches to it.
class SwitchCameraProjectionModeCubitProvider final : public QObject
{
public:
    SwitchCameraProjectionModeCubitProvider(QWidget &host,
                                            SwitchProjectionModeEditorActionCubit::Inputs inputs);
    ~SwitchCameraProjectionModeCubitProvider() override;

    [[nodiscard]] SwitchProjectionModeEditorActionCubit &cubit() const { return *m_cubit; }

    // An icon button (cubes): in perspective, coloured 0xFFF7B100 with the tooltip "Change to
    // Orthographic Camera"; otherwise in the default colour with "Change to Perspective
    // Camera". The tooltip shows below the button.
    [[nodiscard]] static EditorActionConfig
    buildSwitchProjectionModeButtonConfig(SwitchProjectionModeEditorActionCubit &cubit);
    [[nodiscard]] static EditorActionConfig
    buildSwitchProjectionModeButtonConfig(const QObject *context);

private:
    void onState(const SwitchProjectionModeEditorActionCubitState &state);

    QWidget *m_host;
    std::unique_ptr<SwitchProjectionModeEditorActionCubit> m_cubit;
    CameraProjectionMode m_lastMode = PerspectiveCameraProjectionMode{};
};

} // namespace annotation_editor
