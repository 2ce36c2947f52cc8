#pragma once

#include "kestrum_common/lidar/box3.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <vector>

namespace annotation_editor {
class PointsChunkVisualizationCubit;
class Viewer3dControllerCubit;
} // namespace annotation_editor
namespace kestrum::ui_kit {
class UIKitWebDropdownIconButton;
}

namespace halvane::sequences {

class ChunkPointsVisualizationCubit;

// What the chunk menu drives; each may be absent (its entry then does nothing).
struct ChunksMenuHolders
{
    annotation_editor::PointsChunkVisualizationCubit *chunkBoxVisualization = nullptr;
    ChunkPointsVisualizationCubit *chunkPoints = nullptr;
    annotation_editor::Viewer3dControllerCubit *viewer3dController = nullptr;
};

// The chunk menu's entries: the "Visualization" submenu of box drawing modes, the points
// outside switch (enabled only while the chunk mode is available) and "Go to chunk".
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
chunksMenuEntries(const kestrum::common::Box3 &box, const ChunksMenuHolders &holders,
                  const QObject *context);

// Places the 3D camera looking at the box's centre from twice its biggest side.
void goToPointsChunk(const kestrum::common::Box3 &box,
                     annotation_editor::Viewer3dControllerCubit &controller);

// The toolbar's annotation area menu (225 wide). Without a chunk box it shows nothing. The chunk
// box drawing holder is the one provided above the menu (or the one given).
class ChunksLeftMenu final : public QWidget
{
    Q_OBJECT

public:
    ChunksLeftMenu(std::optional<kestrum::common::Box3> box, ChunksMenuHolders holders,
                   QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *button() const { return m_button; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    std::optional<kestrum::common::Box3> m_box;
    ChunksMenuHolders m_holders;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_button = nullptr;
};

} // namespace halvane::sequences
