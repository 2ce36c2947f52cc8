#include "halvane/datasets/sequences/view/menus/chunks_left_menu.h"

#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/menus/points_chunk_box_visualization_menu.h"
#include "halvane/datasets/sequences/view/menus/sequence_menu_options.h"

#include "annotation_editor/common/camera_look_at.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/points_chunk/points_chunk_visualization_cubit.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::sequences {

using namespace kestrum::ui_kit;

namespace {

constexpr double kChunksMenuWidth = 225;

} // namespace

void goToPointsChunk(const kestrum::common::Box3 &box,
                     annotation_editor::Viewer3dControllerCubit &controller)
{
    const Eigen::Vector3d min(box.min[0], box.min[1], box.min[2]);
    const Eigen::Vector3d max(box.max[0], box.max[1], box.max[2]);
    const Eigen::Vector3d size = max - min;
    const auto pose = annotation_editor::getCameraPositionAndRotationToLookAtCenter(
        (min + max) / 2, 2 * std::max({size.x(), size.y(), size.z()}));
    controller.setCameraPositionFromVector(pose.position);
    controller.setCameraRotationFromRotation(pose.rotation);
}

std::vector<UIKitDropdownMenuEntry> chunksMenuEntries(const kestrum::common::Box3 &box,
                                                      const ChunksMenuHolders &holders,
                                                      const QObject *context)
{
    std::vector<UIKitDropdownMenuEntry> entries;
    UIKitDropdownMenuSubmenuItem visualization;
    visualization.label = QStringLiteral("Visualization");
    if (holders.chunkBoxVisualization)
        visualization.items =
            pointsChunkBoxVisualizationMenuItems(*holders.chunkBoxVisualization, context);
    entries.emplace_back(std::move(visualization));

    UIKitDropdownMenuButtonItem outside;
    const auto *points = holders.chunkPoints;
    outside.label = points && points->state().mode == ChunkPointsVisualizationMode::map
                        ? QStringLiteral("Hide points outside")
                        : QStringLiteral("Show points outside");
    if (points && points->state().isChunkModeAvailable()) {
        QPointer<ChunkPointsVisualizationCubit> guard(holders.chunkPoints);
        outside.onTap = [guard] {
            if (guard)
                guard->toggleMode();
        };
    } else {
        outside.icon = UIKitIcon::light(0xF05E);
    }
    entries.emplace_back(std::move(outside));

    UIKitDropdownMenuButtonItem goTo;
    goTo.label = QStringLiteral("Go to chunk");
    if (holders.viewer3dController) {
        QPointer<annotation_editor::Viewer3dControllerCubit> guard(holders.viewer3dController);
        goTo.onTap = [guard, box] {
            if (guard)
                goToPointsChunk(box, *guard);
        };
    }
    entries.emplace_back(std::move(goTo));
    return entries;
}

ChunksLeftMenu::ChunksLeftMenu(std::optional<kestrum::common::Box3> box, ChunksMenuHolders holders,
                               QWidget *parent)
    : QWidget(parent), m_box(std::move(box)), m_holders(holders)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-chunks-menu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_box) {
        hide();
        return;
    }
    UIKitWebDropdownIconButtonOptions options;
    options.icon = UIKitIcon::light(0xF466);
    options.tooltip = QStringLiteral("Annotation Area menu");
    options.menuWidth = kChunksMenuWidth;
    m_button = new UIKitWebDropdownIconButton(std::move(options), this);
    column->addWidget(m_button);
    if (m_holders.chunkBoxVisualization)
        connect(m_holders.chunkBoxVisualization, &kestrum::core::StateHolder::stateChanged, this,
                [this] { refresh(); });
    if (m_holders.chunkPoints)
        connect(m_holders.chunkPoints, &kestrum::core::StateHolder::stateChanged, this,
                [this] { refresh(); });
    refresh();
}

void ChunksLeftMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The drawing holder is provided by the 3D view, which may be placed after the toolbar.
    if (m_box && !m_holders.chunkBoxVisualization) {
        m_holders.chunkBoxVisualization =
            kestrum::common::findProvided<annotation_editor::PointsChunkVisualizationCubit>(this);
        if (m_holders.chunkBoxVisualization) {
            connect(m_holders.chunkBoxVisualization, &kestrum::core::StateHolder::stateChanged,
                    this, [this] { refresh(); });
            refresh();
        }
    }
}

void ChunksLeftMenu::refresh()
{
    if (!m_button)
        return;
    m_button->menu()->setOptions(sequenceToolbarDropdownOptions(
        chunksMenuEntries(*m_box, m_holders, this), kChunksMenuWidth));
}

} // namespace halvane::sequences
