#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/non_canvas_elements_view_app.h"
#include "annotation_editor/editor/editor_cubit_lifecycle_callbacks.h"
#include "annotation_editor/editor/view/lidar_editor_screen_port.h"
#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include <Eigen/Geometry>

#include <QMargins>
#include <QUuid>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class LidarSequence;
} // namespace kestrum::common
namespace kestrum::core {
class Clock;
}

namespace annotation_editor {

class AnnotationEditorSettingsRepository;
class AnnotationModificationsSubmissionCubit;
class Editor3dContentInteractionsCubit;
class Editor3dInteractionsEditor;
class EditorRaycaster;
class EditorReportSink;
class LidarEditorKeyRouter;
class LidarEditorScenePort;
class LidarEditorToolsFactory;
class LidarGroundToolActions;
class LidarHighlightedPointsConfigSetter;
class LidarPointDisplaySink;
class LidarPointsInSelectionFinder;
class LidarSelectedCuboidDialogs;
class LidarShowOnlyPointsConfigSetter;
class LidarToLidarCalibrationPolylineModifier;
class LidarUniversalEditorCubit;
class LidarUniversalSubmission;
class NonFigureToolCubit;
class PointInScreenAreaChecker;
class Polyline3dClassificationDiff;
class SurfaceResolver;
class SimpleCallbackEditorActionCubit;
class Viewer3dControllerCubit;

// Which figure tools the universal screen has; a tool exists only when its entry is present.
// The tools' own inputs live in the tools factory.
struct UniversalEditorToolsConfiguration
{
    struct CuboidTool
    {
        FigureType figureType;
    };
    struct PointCloudPolylineTool
    {
        FigureType figureType;
    };
    struct LidarToLidarCalibrationTool
    {
        FigureType figureType;
        LidarToLidarCalibrationByFrame initialCalibration;
    };
    struct Polyline3dTool
    {
        FigureType figureType;
        // Frame key text to the frame's dataset item uid.
        std::map<QString, QString> frameKeyToDatasetItemUid;
    };
    struct GroundReconstructionTool
    {
        FigureType figureType;
    };

    std::optional<CuboidTool> cuboidTool;
    std::optional<PointCloudPolylineTool> pointCloudPolylineTool;
    std::optional<LidarToLidarCalibrationTool> lidarToLidarCalibrationTool;
    std::optional<Polyline3dTool> polyline3dTool;
    std::optional<GroundReconstructionTool> groundReconstructionTool;
    // Not owned; may be null.
    AnnotationEditorSettingsRepository *settingsRepository = nullptr;
};

// The screen sends the differences from its baseline to the service itself.
struct UniversalWorkSubmissionHandler
{
    kestrum::common::DatasetOrSliceId datasetOrSliceId;
    // Not owned.
    kestrum::common::DatasetBulkEditionRepository *repository = nullptr;
    const Polyline3dClassificationDiff *classificationDiff = nullptr;
};
// The caller gets the submitted figures and does the rest.
struct CallbackWorkSubmissionHandler
{
    std::function<void(const std::vector<FigurePtr> &)> onSubmitted;
};
using WorkSubmissionHandler =
    std::variant<UniversalWorkSubmissionHandler, CallbackWorkSubmissionHandler>;

// The 3D editor screen of one lidar sequence (cuboids, point-cloud and 3D polylines,
// lidar-to-lidar calibration, ground). Creates its editor, tools and action holders once and
// closes them with itself; composes the canvas, the chrome, the selected-cuboid panel, the
// ground panels and the submission overlay; routes keys to the editor; keeps the cameras, side
// views, calibration preview and the caller informed; submits to the caller or to the service.
// Every manager, controller and holder it is given stays the caller's.
class LidarUniversalAnnotationEditorView final : public QWidget
{
public:
    struct Setup
    {
        std::shared_ptr<const kestrum::common::LidarSequence> lidarSequence;
        kestrum::common::LidarFrameKey activeFrame;
        LidarCanvasManagers managers;
        std::vector<ThreeMeshManager *> additionalMeshManagers;
        LidarCanvasViewerFactory viewerFactory;
        Viewer3dControllerCubit *viewerController = nullptr;
        LidarToLidarCalibrationPolylineModifier *calibrationPolylineModifier = nullptr;
        kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
        EditorCubitLifecycleCallbacks<LidarUniversalEditorCubit> lifecycleCallbacks;
        QMargins padding;
        UniversalEditorToolsConfiguration toolsConfiguration;
        WorkSubmissionHandler workSubmissionHandler = CallbackWorkSubmissionHandler{};
        FigureList helperFigures;
        FigureList figures;
        std::optional<FigurePtr> initiallyActiveCuboid;
        std::function<void(const std::optional<QUuid> &)> onSelectedCuboidTrackChanged;
        bool viewOnly = false;
        std::function<void(const std::optional<Eigen::AlignedBox3d> &)> onSelectionBoxChanged;
        std::function<void(CamerasManager &, EditorRaycaster &)> onSceneInitialized;
        // The hover and click subjects the scene's mesh managers publish (not owned); with it
        // the canvas runs the content interactions (taps on cuboids and polylines, handle
        // drags). None: no content interactions.
        Editor3dContentInteractionsCubit *contentInteractions = nullptr;
        // Asks the caller to isolate a frame: the frame of a tapped cuboid.
        std::function<void(const kestrum::common::LidarFrameKey &)> onIsolateFrame;
        // Any answer but true stops the submission.
        std::function<bool(QWidget &, const std::vector<FigurePtr> &)> onBeforeWorkSubmitted;
        // Not owned.
        LidarEditorToolsFactory *toolsFactory = nullptr;
        LidarGroundToolActions *groundToolActions = nullptr;
        LidarSelectedCuboidDialogs *selectedCuboidDialogs = nullptr;
        // The lidar tools' presentation mapper (`UniversalLidarToolActionToPresentationMapperHv`).
        std::shared_ptr<const ToolActionToPresentationMapper> presentationMapper;
        kestrum::core::Clock *clock = nullptr;
        // The ground under the tools, handed to the editor; none: the tools have no ground.
        std::shared_ptr<SurfaceResolver> surfaceResolver;
        std::shared_ptr<EditorReportSink> reports;
        // Tests: record what the screen does outside the editor (null: the real port, sinks).
        std::shared_ptr<LidarEditorScreenPort> port;
        std::shared_ptr<LidarCanvasSceneSink> sceneSink;
        std::shared_ptr<LidarPointDisplaySink> displaySink;
    };

    explicit LidarUniversalAnnotationEditorView(Setup setup, QWidget *parent = nullptr);
    ~LidarUniversalAnnotationEditorView() override;

    // The caller's new figure list: another list object reaches the editor and, when idle,
    // resets the baseline to the editor's figures.
    void updateFigures(const FigureList &figures);
    // An unequal sequence reaches the editor and its tools; other frames rebuild the area.
    void updateLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence);

    [[nodiscard]] LidarUniversalEditorCubit *editor() const { return m_editor.get(); }
    // The screen's one lasso point finder, shared by its selection tools.
    [[nodiscard]] LidarPointsInSelectionFinder &pointsInSelectionFinder() const
    {
        return *m_pointsInSelectionFinder;
    }
    [[nodiscard]] const std::vector<EditorActionConfig> &editorActionConfigs() const
    {
        return m_actionConfigs;
    }
    [[nodiscard]] AnnotationModificationsSubmissionCubit *submission() const
    {
        return m_submissionCubit.get();
    }
    [[nodiscard]] const LidarUniversalSubmission *universalSubmission() const
    {
        return m_universalSubmission.get();
    }
    [[nodiscard]] QWidget *submissionOverlay() const { return m_submissionOverlay; }
    [[nodiscard]] bool hasGroundSnap() const { return m_groundSnapAction != nullptr; }
    bool handleKey(const EditorKeyEvent &event, const PressedKeys &pressedKeys);
    // The first build: the editor, its tools, the listeners and the stack (run when the screen
    // is first shown; a screen disposed before it hands onDisposed nothing).
    void ensureBuilt();
    // The screen's submit callback (the submit action's).
    void submit(const std::vector<FigurePtr> &figures);
    // What the caller's submission callback last threw (none after a call that returned).
    [[nodiscard]] std::exception_ptr lastSubmissionCallbackError() const
    {
        return m_lastSubmissionCallbackError;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    void createProviders();
    void createEditor();
    void createListeners();
    void buildStack();
    void layoutStack();
    void onSceneInitialized(CamerasManager &cameras, EditorRaycaster &raycaster);
    void onSelectedFrame();

    Setup m_setup;
    std::unique_ptr<Private> d;
    std::unique_ptr<PointInScreenAreaChecker> m_pointInScreenAreaChecker;
    // Uses the checker: declared after it.
    std::unique_ptr<LidarPointsInSelectionFinder> m_pointsInSelectionFinder;
    std::unique_ptr<EditorRaycaster> m_raycaster;
    std::unique_ptr<AnnotationModificationsSubmissionCubit> m_submissionCubit;
    std::unique_ptr<LidarUniversalSubmission> m_universalSubmission;
    std::unique_ptr<EditorActionCubitBase> m_groundSnapAction;
    std::function<bool()> m_groundSnapEnabled;
    std::vector<EditorActionConfig> m_actionConfigs;
    NonFigureToolCubit *m_hidePoints = nullptr;
    std::unique_ptr<LidarUniversalEditorCubit> m_editor;
    std::unique_ptr<LidarShowOnlyPointsConfigSetter> m_showOnlySetter;
    std::unique_ptr<LidarHighlightedPointsConfigSetter> m_highlightSetter;
    bool m_buildAttempted = false;
    std::exception_ptr m_lastSubmissionCallbackError;
    QString m_areaKey;
    QWidget *m_area = nullptr;
    NonCanvasElementsViewApp *m_chrome = nullptr;
    QWidget *m_topPanels = nullptr;
    QWidget *m_selectedCuboidPanel = nullptr;
    std::vector<QWidget *> m_groundControls;
    QWidget *m_submissionOverlay = nullptr;
};

} // namespace annotation_editor
