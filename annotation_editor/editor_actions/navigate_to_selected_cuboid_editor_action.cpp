#include "annotation_editor/editor_actions/navigate_to_selected_cuboid_editor_action.h"

#include "annotation_editor/common/camera_look_at.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QWidget>

#include <algorithm>

namespace annotation_editor {
namespace {

constexpr char32_t kLocationArrowGlyph = 0xF124;

std::shared_ptr<const kestrum::common::pointcloud::PointCloudCuboid>
editedCuboidForNavigation(const EditorCubitState &state)
{
    const auto *editing =
        dynamic_cast<const EditingLidarCuboidStateKind *>(state.activeFigureToolState.get());
    return editing ? editing->editedCuboid() : nullptr;
}

} // namespace

bool NavigateToSelectedCuboidEditorActionCubitState::operator==(
    const NavigateToSelectedCuboidEditorActionCubitState &other) const
{
    const bool sameCuboid =
        cuboid == other.cuboid || (cuboid && other.cuboid && *cuboid == *other.cuboid);
    return actionKey == other.actionKey && isAvailable == other.isAvailable && sameCuboid &&
           isNavigating == other.isNavigating;
}

bool checkIfNavigateToCuboidAvailable(const EditorCubitState &state)
{
    return editedCuboidForNavigation(state) != nullptr;
}

NavigateToSelectedCuboidEditorActionCubit::NavigateToSelectedCuboidEditorActionCubit(
    QObject *parent)
    : EditorActionCubit(NavigateToSelectedCuboidEditorActionCubitState{},
                        checkIfNavigateToCuboidAvailable, parent)
{}

QCoro::Task<void> NavigateToSelectedCuboidEditorActionCubit::onTriggered()
{
    EditorCubit *editor = editorCubit();
    auto cuboid = editor ? editedCuboidForNavigation(editor->state()) : nullptr;
    if (!cuboid) {
        const QString text =
            QStringLiteral("Navigate to selected cuboid triggered without an edited cuboid");
        if (editor)
            editor->reports().reportMessage(text);
        else
            kestrum::telemetry::debugThrowOrCaptureMessage(text);
        co_return;
    }
    auto navigating = state();
    navigating.cuboid = std::move(cuboid);
    navigating.isNavigating = true;
    emit(navigating);
    navigating.isNavigating = false;
    emit(std::move(navigating));
}

NavigateToSelectedCuboidCubitProvider::NavigateToSelectedCuboidCubitProvider(QWidget &host)
    : QObject(&host), m_host(&host),
      m_cubit(std::make_unique<NavigateToSelectedCuboidEditorActionCubit>())
{
    kestrum::common::provideToTree<NavigateToSelectedCuboidEditorActionCubit>(host, m_cubit.get());
    m_cubit->listen(this, [this](const NavigateToSelectedCuboidEditorActionCubitState &state) {
        onState(state);
    });
}

NavigateToSelectedCuboidCubitProvider::~NavigateToSelectedCuboidCubitProvider()
{
    m_cubit->close();
}

void NavigateToSelectedCuboidCubitProvider::onState(
    const NavigateToSelectedCuboidEditorActionCubitState &state)
{
    if (!state.isNavigating || !state.cuboid)
        return;
    auto *controller = kestrum::common::findProvided<Viewer3dControllerCubit>(m_host);
    if (!controller) {
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Navigate to selected cuboid without a 3D viewer controller"));
        return;
    }
    const auto &cuboid = *state.cuboid;
    const Eigen::Vector3d center = cuboid.getWorldThreePosition(true).cast<double>();
    const double distance = 2 * std::max({cuboid.dx(), cuboid.dy(), cuboid.dz()});
    const CameraPose pose = getCameraPositionAndRotationToLookAtCenter(center, distance);
    controller->setCameraPositionFromVector(pose.position);
    controller->setCameraRotationFromRotation(pose.rotation);
}

EditorActionConfig NavigateToSelectedCuboidCubitProvider::buildNavigateToSelectedCuboidButtonConfig(
    NavigateToSelectedCuboidEditorActionCubit &cubit)
{
    return EditorActionConfig::of<NavigateToSelectedCuboidEditorActionCubitState>(
        cubit, [](const NavigateToSelectedCuboidEditorActionCubitState &state) {
            auto presentation =
                std::make_shared<IconButtonPresentation>(EditorIcon{kLocationArrowGlyph});
            presentation->tooltip = EditorLayoutElementTooltipInfo{
                QStringLiteral("Navigate to selected cuboid"), false};
            return std::make_shared<const EditorActionEditorLayoutElement>(state.actionKey,
                                                                           presentation);
        });
}

EditorActionConfig NavigateToSelectedCuboidCubitProvider::buildNavigateToSelectedCuboidButtonConfig(
    const QObject *context)
{
    return buildNavigateToSelectedCuboidButtonConfig(
        kestrum::common::requireProvided<NavigateToSelectedCuboidEditorActionCubit>(context));
}

} // namespace annotation_editor
