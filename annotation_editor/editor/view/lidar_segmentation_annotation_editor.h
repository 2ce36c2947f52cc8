#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/non_canvas_elements_view_app.h"
#include "annotation_editor/editor/editor_cubit_lifecycle_callbacks.h"
#include "annotation_editor/editor/editor_cubit_listener.h"
#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"

#include "kestrum_common/lidar/lidar_frame_key.h"

#include <Eigen/Geometry>

#include <QMargins>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class LidarSequence;
}

namespace annotation_editor {

class ChangeVisualizationEditorActionCubit;
class Editor3dContentInteractionsCubit;
class Editor3dInteractionsEditor;
class EditorRaycaster;
class EditorReportSink;
class IsolateSelectionEditorActionCubitProvider;
class LidarEditorKeyRouter;
class LidarEditorToolsFactory;
class LidarHighlightedPointsConfigSetter;
class LidarPointDisplaySink;
class LidarSegmentationEditorCubit;
class LidarShowOnlyPointsConfigSetter;
class NonFigureToolCubit;
class LidarPointsInSelectionFinder;
class PointInScreenAreaChecker;
class Viewer3dControllerCubit;

// The 3D editor screen of point segmentation: one segmentation figure edited with the
// segmentation tool and the hide-points-outside-selection tool, the canvas and the chrome, and
// the point-cloud display kept in step with the tools (highlight, split marks, show-only and
// isolation). The editor and the tools are created once and closed with the screen.
class LidarSegmentationAnnotationEditor final : public QWidget
{
public:
    struct Setup
    {
        LidarCanvasManagers managers;
        std::vector<ThreeMeshManager *> additionalMeshManagers;
        LidarCanvasViewerFactory viewerFactory;
        // Null: the sinks over `managers`.
        std::shared_ptr<LidarCanvasSceneSink> sceneSink;
        std::shared_ptr<LidarPointDisplaySink> displaySink;
        // Not owned; the segmentation tool and the hide-points tool come from it.
        LidarEditorToolsFactory *toolsFactory = nullptr;
        // Not owned; opens the visualization sheet. May be null.
        Viewer3dControllerCubit *viewerController = nullptr;
        std::shared_ptr<const kestrum::common::LidarSequence> lidarSequence;
        FigurePtr segmentationFigure;
        std::vector<EditorActionConfig> extraEditorActionConfigs;
        AnnotationEditorTheme theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
        std::vector<EditorCubitListenerPtr> editorListeners;
        ToolTextConfigurationMap toolTexts;
        EditorCubitLifecycleCallbacks<LidarSegmentationEditorCubit> lifecycleCallbacks;
        std::shared_ptr<const ToolActionToPresentationMapper> presentationMapper;
        QMargins padding;
        QWidget *bottomRightWidget = nullptr;
        std::function<void(const std::optional<Eigen::AlignedBox3d> &)> onSelectionBoxChanged;
        std::shared_ptr<EditorReportSink> reports;
        // The hover and click subjects of the scene (not owned); with it the canvas runs the
        // content interactions (handle drags and taps). None: no content interactions.
        Editor3dContentInteractionsCubit *contentInteractions = nullptr;
        // Asks the caller to isolate a frame (handed to the content interactions).
        std::function<void(const kestrum::common::LidarFrameKey &)> onIsolateFrame;
    };

    explicit LidarSegmentationAnnotationEditor(Setup setup, QWidget *parent = nullptr);
    ~LidarSegmentationAnnotationEditor() override;

    [[nodiscard]] LidarSegmentationEditorCubit *editor() const { return m_editor.get(); }
    // The screen's one lasso point finder, shared by its selection tools.
    [[nodiscard]] LidarPointsInSelectionFinder &pointsInSelectionFinder() const
    {
        return *m_pointsInSelectionFinder;
    }
    [[nodiscard]] IsolateSelectionEditorActionCubitProvider &isolateSelection() const
    {
        return *m_isolateProvider;
    }
    [[nodiscard]] const std::vector<EditorActionConfig> &editorActionConfigs() const
    {
        return m_actionConfigs;
    }
    [[nodiscard]] QWidget *editorArea() const { return m_area; }
    // Key events of the editor area go here.
    bool handleKey(const EditorKeyEvent &event, const PressedKeys &pressedKeys);
    // The first build (run when the screen is first shown): the editor and its tools.
    void ensureBuilt();
    // A sequence with other frames recreates the editor area (canvas included).
    void updateLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createEditor();
    void buildEditorArea();
    void onSceneInitialized(CamerasManager &cameras);

    Setup m_setup;
    std::unique_ptr<PointInScreenAreaChecker> m_pointInScreenAreaChecker;
    // Uses the checker: declared after it.
    std::unique_ptr<LidarPointsInSelectionFinder> m_pointsInSelectionFinder;
    std::unique_ptr<EditorRaycaster> m_raycaster;
    std::shared_ptr<Editor3dInteractionsEditor> m_contentInteractionsEditor;
    IsolateSelectionEditorActionCubitProvider *m_isolateProvider = nullptr;
    std::unique_ptr<ChangeVisualizationEditorActionCubit> m_changeVisualization;
    std::vector<EditorActionConfig> m_actionConfigs;
    NonFigureToolCubit *m_hidePoints = nullptr;
    std::unique_ptr<LidarSegmentationEditorCubit> m_editor;
    std::unique_ptr<LidarShowOnlyPointsConfigSetter> m_showOnlySetter;
    std::unique_ptr<LidarHighlightedPointsConfigSetter> m_highlightSetter;
    LidarEditorKeyRouter *m_keyRouter = nullptr;
    bool m_buildAttempted = false;
    QString m_areaKey;
    QWidget *m_area = nullptr;
    NonCanvasElementsViewApp *m_chrome = nullptr;
};

// The frame keys of a sequence joined with "|": the key of a screen's editor area.
[[nodiscard]] QString lidarEditorAreaKey(const kestrum::common::LidarSequence *sequence);

} // namespace annotation_editor
