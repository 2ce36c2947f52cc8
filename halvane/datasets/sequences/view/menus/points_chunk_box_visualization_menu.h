#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <vector>

class QObject;

namespace annotation_editor {
class PointsChunkVisualizationCubit;
}

namespace halvane::sequences {

// The four chunk-box drawing modes (inner faces, all faces, edges only, hide), the current one
// selected; a choice goes to the chunk visualization holder.
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
pointsChunkBoxVisualizationMenuItems(annotation_editor::PointsChunkVisualizationCubit &cubit,
                                     const QObject *context);

} // namespace halvane::sequences
