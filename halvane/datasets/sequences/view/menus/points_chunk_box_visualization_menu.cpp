#include "halvane/datasets/sequences/view/menus/points_chunk_box_visualization_menu.h"

#include "halvane/i18n/s.h"

#include "annotation_editor/editor_3d/points_chunk/points_chunk_visualization_cubit.h"

#include <QPointer>

namespace halvane::sequences {

using annotation_editor::PointsChunkBoxVisualizationMode;
using annotation_editor::PointsChunkVisualizationCubit;

std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
pointsChunkBoxVisualizationMenuItems(PointsChunkVisualizationCubit &cubit, const QObject *context)
{
    const S texts = S::of(context);
    const std::pair<PointsChunkBoxVisualizationMode, QString> modes[] = {
        {PointsChunkBoxVisualizationMode::innerFaces,
         texts.sequenceDetail_rightPanel_chunkBoxVisualization_inner()},
        {PointsChunkBoxVisualizationMode::outerFaces,
         texts.sequenceDetail_rightPanel_chunkBoxVisualization_outer()},
        {PointsChunkBoxVisualizationMode::edgesOnly,
         texts.sequenceDetail_rightPanel_chunkBoxVisualization_edgesOnly()},
        {PointsChunkBoxVisualizationMode::hidden,
         texts.sequenceDetail_rightPanel_chunkBoxVisualization_hide()},
    };
    QPointer<PointsChunkVisualizationCubit> guard(&cubit);
    std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry> entries;
    for (const auto &[mode, label] : modes) {
        kestrum::ui_kit::UIKitDropdownMenuButtonItem item;
        item.label = label;
        item.selected = cubit.state().mode == mode;
        item.onTap = [guard, mode = mode] {
            if (guard)
                guard->onVisualizationModeChanged(mode);
        };
        entries.emplace_back(std::move(item));
    }
    return entries;
}

} // namespace halvane::sequences
