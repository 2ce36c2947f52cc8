#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_layers_menu.h"

#include "kestrum_api/models/user.h"
#include "kestrum_common/lidar/box3.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace annotation_editor {
class DistanceFromEgoRulerCubit;
class PointsChunkVisualizationCubit;
class Viewer3dControllerCubit;
} // namespace annotation_editor
namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class MultiWindowLayoutControllerCubit;
} // namespace kestrum::common
namespace kestrum::core {
class StateHolder;
}
namespace kestrum::ui_kit {
class UIKitWebDropdownIconButton;
}
namespace halvane {
class RightPanelCubit;
}

namespace halvane::sequences {

class CameraCalibrationCubit;
class CarPathVisiblityCubit;
class ChunkPointsVisualizationCubit;
class EditorLayoutCubit;
class RightPanelSelectedViewCubit;
class SelectedCuboidIsolationSettingsCubit;
class SequenceDetailsPageModeCubit;
class TimeTrackingCubit;
class Top2DViewController;

// The signed-in user as the toolbar sees it: the user (none when signed out) and the holder
// whose stateChanged() follows every change of it.
struct SequenceToolbarUser
{
    std::function<std::optional<kestrum::api::User>()> current;
    kestrum::core::StateHolder *changes = nullptr;
};

// The lidar editor as the layout button sees it: whether a cuboid is selected in the cuboid
// tool, with the editor's holder for its changes. No editor: no layout button.
struct SequenceToolbarEditorLink
{
    kestrum::core::StateHolder *editor = nullptr;
    std::function<bool()> hasSelectedCuboid;
};

// Everything the sequence toolbar reads and drives, made by the viewer. Pointers may be null
// where the viewer has no such holder; the control that needs it is then left out.
struct SequenceToolbarInputs
{
    SequenceLayersMenuInputs layers;
    annotation_editor::Viewer3dControllerCubit *viewer3dController = nullptr;
    CameraCalibrationCubit *cameraCalibration = nullptr;
    Top2DViewController *topDownView = nullptr;
    CarPathVisiblityCubit *carPathVisibility = nullptr;
    bool qcEnabled = false;
    std::optional<kestrum::common::Box3> pointsChunkBox;
    std::function<void()> onCreateIssue;
    std::function<void()> openNavigationTips;
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    RightPanelSelectedViewCubit *rightPanelView = nullptr;
    halvane::RightPanelCubit *rightPanel = nullptr;
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
    kestrum::common::MultiWindowLayoutControllerCubit *layoutController = nullptr;
    EditorLayoutCubit *editorLayout = nullptr;
    SelectedCuboidIsolationSettingsCubit *cuboidIsolation = nullptr;
    annotation_editor::DistanceFromEgoRulerCubit *distanceRuler = nullptr;
    ChunkPointsVisualizationCubit *chunkPoints = nullptr;
    SequenceToolbarEditorLink editorLink;
    SequenceToolbarUser user;
};

// The vertical tool strip at the left edge of the sequence viewer. It keeps no view state: every
// control reads and drives the holders it was given, and the strip is built again when the
// frame presence, the user, the page mode, the projection, the ego mode, the window layout or the
// editor changes.
class SequenceToolbar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 51;

    explicit SequenceToolbar(SequenceToolbarInputs inputs, QWidget *parent = nullptr);

    // The layers menu button (null while no frame is selected).
    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *layersButton() const
    {
        return m_layersButton;
    }
    // Enters the editor of the page mode, as the edit drop-down does.
    void enterEditor(DatasetSequenceDetailPageMode mode);
    void exitAnnotationMode();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void refreshLayersMenu();
    void addAnnotateControls();
    void addLayersControls();
    void addPrimaryControls();
    void addLayoutTypeButton();
    void addSettingsControls();
    void toggleLayoutType();
    [[nodiscard]] bool frameSelected() const;

    SequenceToolbarInputs m_inputs;
    QVBoxLayout *m_top = nullptr;
    QVBoxLayout *m_bottom = nullptr;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_layersButton = nullptr;
};

} // namespace halvane::sequences
