#include "annotation_editor/editor_actions/switch_projection_mode_editor_action.h"

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QWidget>

namespace annotation_editor {
namespace {

constexpr char32_t kCubesGlyph = 0xF1B3;
constexpr QRgb kPerspectiveIconColor = 0xFFF7B100;

std::shared_ptr<const kestrum::common::pointcloud::PointCloudCuboid>
editedCuboidForProjection(const EditorCubitState &state)
{
    const auto *editing =
        dynamic_cast<const EditingLidarCuboidStateKind *>(state.activeFigureToolState.get());
    return editing ? editing->editedCuboid() : nullptr;
}

} // namespace

bool checkIfProjectionChangeAvailable(const EditorCubitState &state,
                                      std::optional<FigureType> pointCloudPolylineFigureType)
{
    if (editedCuboidForProjection(state))
        return true;
    if (pointCloudPolylineFigureType && state.supportedFigureTypes.size() == 1 &&
        state.supportedFigureTypes.front().first == *pointCloudPolylineFigureType)
        return true;
    return dynamic_cast<const SelectedPointCloudPolylineStateKind *>(
               state.activeFigureToolState.get()) != nullptr;
}

SwitchProjectionModeEditorActionCubit::SwitchProjectionModeEditorActionCubit(Inputs inputs,
                                                                             QObject *parent)
    : EditorActionCubit(
          SwitchProjectionModeEditorActionCubitState{},
          [polylineType = inputs.pointCloudPolylineFigureType](const EditorCubitState &state) {
              return checkIfProjectionChangeAvailable(state, polylineType);
          },
          parent),
      m_inputs(std::move(inputs))
{}

QCoro::Task<void> SwitchProjectionModeEditorActionCubit::onTriggered()
{
    auto next = state();
    if (!std::holds_alternative<PerspectiveCameraProjectionMode>(next.cameraProjectionMode)) {
        next.cameraProjectionMode = PerspectiveCameraProjectionMode{};
        emit(std::move(next));
        co_return;
    }
    EditorCubit *editor = editorCubit();
    const auto cuboid = editor ? editedCuboidForProjection(editor->state()) : nullptr;
    if (cuboid) {
        next.cameraProjectionMode = OrthographicCameraProjectionModeWithPoi::forCuboid(*cuboid);
        emit(std::move(next));
        co_return;
    }
    const ActiveCamerasProvider *cameras =
        m_inputs.activeCamerasProvider ? m_inputs.activeCamerasProvider() : nullptr;
    if (!cameras) {
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Projection switch without active cameras"));
        co_return;
    }
    const float groundHeight = m_inputs.groundHeightProvider ? m_inputs.groundHeightProvider() : 0;
    const auto topDown = tryTopDownModeFromActiveCamera(*cameras, groundHeight);
    if (!topDown)
        co_return;
    next.cameraProjectionMode = *topDown;
    emit(std::move(next));
}

SwitchCameraProjectionModeCubitProvider::SwitchCameraProjectionModeCubitProvider(
    QWidget &host, SwitchProjectionModeEditorActionCubit::Inputs inputs)
    : QObject(&host), m_host(&host),
      m_cubit(std::make_unique<SwitchProjectionModeEditorActionCubit>(std::move(inputs))),
      m_lastMode(m_cubit->state().cameraProjectionMode)
{
    kestrum::common::provideToTree<SwitchProjectionModeEditorActionCubit>(host, m_cubit.get());
    m_cubit->listen(
        this, [this](const SwitchProjectionModeEditorActionCubitState &state) { onState(state); });
}

SwitchCameraProjectionModeCubitProvider::~SwitchCameraProjectionModeCubitProvider()
{
    m_cubit->close();
}

void SwitchCameraProjectionModeCubitProvider::onState(
    const SwitchProjectionModeEditorActionCubitState &state)
{
    if (state.cameraProjectionMode == m_lastMode)
        return;
    m_lastMode = state.cameraProjectionMode;
    auto *controller = kestrum::common::findProvided<Viewer3dControllerCubit>(m_host);
    if (!controller) {
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Projection switch without a 3D viewer controller"));
        return;
    }
    controller->changeCameraProjectionMode(state.cameraProjectionMode);
}

EditorActionConfig SwitchCameraProjectionModeCubitProvider::buildSwitchProjectionModeButtonConfig(
    SwitchProjectionModeEditorActionCubit &cubit)
{
    return EditorActionConfig::of<SwitchProjectionModeEditorActionCubitState>(
        cubit, [](const SwitchProjectionModeEditorActionCubitState &state) {
            const bool perspective =
                std::holds_alternative<PerspectiveCameraProjectionMode>(state.cameraProjectionMode);
            auto presentation = std::make_shared<IconButtonPresentation>(EditorIcon{kCubesGlyph});
            if (perspective)
                presentation->iconColor = QColor::fromRgba(kPerspectiveIconColor);
            presentation->tooltip = EditorLayoutElementTooltipInfo{
                perspective ? QStringLiteral("Change to Orthographic Camera")
                            : QStringLiteral("Change to Perspective Camera"),
                true};
            return std::make_shared<const EditorActionEditorLayoutElement>(state.actionKey,
                                                                           presentation);
        });
}

EditorActionConfig SwitchCameraProjectionModeCubitProvider::buildSwitchProjectionModeButtonConfig(
    const QObject *context)
{
    return buildSwitchProjectionModeButtonConfig(
        kestrum::common::requireProvided<SwitchProjectionModeEditorActionCubit>(context));
}

} // namespace annotation_editor
