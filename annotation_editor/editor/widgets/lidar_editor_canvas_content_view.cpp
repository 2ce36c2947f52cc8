#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/lidar_universal_editor_cubit.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/editor/widgets/lidar_canvas_content_dispatcher.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/editor_handles_mesh_manager.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "kestrum_common/painting/annotation_painter.h"
#include "kestrum_common/painting/paint.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

[[nodiscard]] std::optional<kestrum::common::LidarFrameKey>
lidarCanvasActiveFrame(const EditorCubitState &state)
{
    if (const auto *extension =
            dynamic_cast<const LidarUniversalEditorStateExtension *>(state.extension.get()))
        return extension->activeFrame;
    return std::nullopt;
}

} // namespace

bool isLidarCameraRotationAllowed(const EditorCubitState &state)
{
    const auto *toolState = state.activeFigureToolState.get();
    if (toolState == nullptr)
        return true;
    if (dynamic_cast<const LidarSegmentationLassoEditingStateKind *>(toolState) == nullptr)
        return true;
    const auto *flow = dynamic_cast<const LidarPointsSelectionFlowStateKind *>(toolState);
    return flow == nullptr || !flow->isDrawingSelectionStroke();
}

// Paints the helper figures: the lasso as an open line through its vertices and the cursor.
// Repaints only for another list object.
class LidarEditorCanvasContentView::HelperFiguresView final : public QWidget
{
public:
    explicit HelperFiguresView(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("hv-lidar-helper-figures"));
    }

    void setFigures(std::vector<FigurePtr> figures)
    {
        if (figures.size() == m_figures.size() &&
            std::equal(figures.begin(), figures.end(), m_figures.begin(),
                       [](const FigurePtr &a, const FigurePtr &b) { return a.isSameObject(b); }))
            return;
        m_figures = std::move(figures);
        update();
    }
    [[nodiscard]] const std::vector<FigurePtr> &figures() const { return m_figures; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto &figure : m_figures) {
            const auto *lasso = dynamic_cast<const LassoPolygonFigureKind *>(figure.get());
            if (lasso == nullptr)
                continue;
            std::vector<QPointF> points = lasso->vertices();
            if (const auto pending = lasso->pendingVertex())
                points.push_back(*pending);
            const StrokeAttributes stroke = lasso->strokeAttributes();
            kestrum::common::Paint paint;
            paint.color = stroke.color;
            paint.strokeWidth = stroke.strokeWidth.pixels;
            paint.style = kestrum::common::PaintingStyle::stroke;
            kestrum::common::annotation_painter::drawSingleLinePolygonFromParams(
                painter, false, std::nullopt, paint, points);
        }
    }

private:
    std::vector<FigurePtr> m_figures;
};

LidarEditorCanvasContentView::LidarEditorCanvasContentView(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("hv-lidar-editor-canvas"));
    if (!m_setup.sceneSink)
        m_setup.sceneSink = std::make_shared<LidarCanvasManagersSink>(m_setup.managers);
    m_dispatcher = std::make_unique<LidarCanvasContentDispatcher>(*m_setup.sceneSink);

    EditorCubit &editor = *m_setup.editor;
    m_rotationAllowed = isLidarCameraRotationAllowed(editor.state());
    m_touchStatus = new TouchBasedControlsStatusListener(
        editor,
        [this](bool enabled) {
            m_touchControlsEnabled = enabled;
            updateCameraControl();
        },
        this);
    m_touchControlsEnabled = m_touchStatus->touchControlsEnabled();
    m_cameraControlEnabled = m_touchControlsEnabled && m_rotationAllowed;

    if (m_setup.viewerFactory) {
        m_viewer = m_setup.viewerFactory(
            viewerMeshManagers(m_setup.managers, m_setup.additionalMeshManagers),
            m_cameraControlEnabled, m_setup.onSceneInitialized, this);
    }
    // Installed after the viewer's camera controls, so it sees the pointer first and keeps
    // what it claims from them.
    const auto *interactions =
        kestrum::common::findProvided<Editor3dContentInteractionsWatcherConfig>(this);
    if (interactions != nullptr && m_viewer && m_viewer->inputSurface() != nullptr) {
        m_contentInteractions = new Editor3dContentInteractionsWatcher(*interactions, this);
        m_viewer->inputSurface()->installEventFilter(m_contentInteractions);
    }

    m_helperView = new HelperFiguresView(nullptr);
    m_overlayLayer = new DrawAboveReusable3dCanvasView(
        m_helperView, QStringLiteral("Helper figures (lasso) overlay"), this);
    m_overlayLayer->setAttribute(Qt::WA_TransparentForMouseEvents);

    editor.listen(this, [this](const EditorCubitState &state) { onEditorState(state); });
    // Runs the first dispatch now, then one for every changed snapshot; what a dispatch
    // throws is reported there and kept from the event loop.
    m_contentView = new EditorCanvasContentView(
        editor, [this](const EditorCanvasContent &) { onContent(); }, this);
}

LidarEditorCanvasContentView::~LidarEditorCanvasContentView() = default;

std::vector<ThreeMeshManager *>
LidarEditorCanvasContentView::viewerMeshManagers(const LidarCanvasManagers &managers,
                                                 const std::vector<ThreeMeshManager *> &additional)
{
    std::vector<ThreeMeshManager *> list;
    if (managers.lidarData != nullptr)
        list.push_back(managers.lidarData);
    if (managers.cuboids != nullptr)
        list.push_back(managers.cuboids);
    if (managers.polylines != nullptr)
        list.push_back(managers.polylines);
    if (managers.polylines3d != nullptr)
        list.push_back(managers.polylines3d);
    if (managers.handles != nullptr)
        list.push_back(managers.handles);
    list.insert(list.end(), additional.begin(), additional.end());
    return list;
}

QWidget *LidarEditorCanvasContentView::helperFiguresOverlay() const
{
    return m_helperView;
}

void LidarEditorCanvasContentView::onContent()
{
    // Called from the content view's constructor too, before m_contentView is set.
    const EditorCanvasContent content = EditorCanvasContent::fromState(m_setup.editor->state());
    m_helperView->setFigures(content.helperFigures);
    m_dispatcher->dispatch(content, lidarCanvasActiveFrame(m_setup.editor->state()));
}

void LidarEditorCanvasContentView::onEditorState(const EditorCubitState &state)
{
    const bool allowed = isLidarCameraRotationAllowed(state);
    if (allowed == m_rotationAllowed)
        return;
    m_rotationAllowed = allowed;
    updateCameraControl();
}

void LidarEditorCanvasContentView::updateCameraControl()
{
    const bool enabled = m_touchControlsEnabled && m_rotationAllowed;
    if (enabled == m_cameraControlEnabled)
        return;
    m_cameraControlEnabled = enabled;
    if (m_viewer)
        m_viewer->setCameraControlEnabled(enabled);
}

void LidarEditorCanvasContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect area(QPoint(0, 0), event->size());
    if (m_viewer && m_viewer->widget() != nullptr)
        m_viewer->widget()->setGeometry(area);
    m_overlayLayer->setGeometry(area);
    m_overlayLayer->raise();
}

} // namespace annotation_editor
