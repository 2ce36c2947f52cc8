#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"

#include "halvane/datasets/sequences/view/popups/camera_window_popup_actions.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_windows.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include <annotation_editor/editor/lidar_universal_editor_cubit.h>
#include <annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>

namespace halvane::sequences {

SequenceViewerPopupHost::SequenceViewerPopupHost(SequenceViewerWidget &viewer, Options options,
                                                 QObject *parent)
    : QObject(parent), m_viewer(viewer), m_options(std::move(options))
{
    const SequenceViewerContext context = viewer.context();
    RelatedAnnotationsEditingPopupSource::Inputs editing;
    editing.related = context.relatedAnnotations;
    editing.calibration = context.cameraCalibration;
    editing.figures3d = [this](const kestrum::common::LidarCameraImage &image) {
        return figures3d(image);
    };
    editing.content = m_options.editingContent;
    m_editing = new RelatedAnnotationsEditingPopupSource(std::move(editing), this);
    if (context.relatedAnnotations)
        m_masks = new RelatedAnnotationsSemsegPopupSource(*context.relatedAnnotations,
                                                          m_options.maskEditor, this);
    SequenceViewerCameraPopups::Inputs popups;
    popups.context = &viewer;
    popups.frames = context.frameSelection;
    popups.editing = m_editing;
    popups.masks = m_masks;
    m_popups = new SequenceViewerCameraPopups(popups, this);
    m_cuboidMaskHost = new SequenceViewerCuboidMaskHost(viewer, m_options.cuboidMasks, this);
    m_cuboidMaskFlow = new CuboidMaskRequestFlow(*m_cuboidMaskHost, this);
    // The right panel's labels view asks for the object mask of a selected cuboid here.
    if (auto *regions = viewer.regions(); regions && regions->defaultPanelViews())
        regions->defaultPanelViews()->followObjectMaskFlow(*m_cuboidMaskFlow);
}

SequenceViewerPopupHost::~SequenceViewerPopupHost() = default;

void SequenceViewerPopupHost::followCameraWindows(SequenceViewerWindows &windows)
{
    for (SequenceImageSpaceView *window : windows.imageWindows())
        attachCameraWindow(*window);
    connect(&windows, &SequenceViewerWindows::imageWindowCreated, this,
            [this](SequenceImageSpaceView *window) {
                if (window)
                    attachCameraWindow(*window);
            });
}

void SequenceViewerPopupHost::attachCameraWindow(SequenceImageSpaceView &window)
{
    if (window.findChild<CameraWindowPopupActions *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new CameraWindowPopupActions(m_viewer, window);
}

Tracked3dFigureSources
SequenceViewerPopupHost::figures3d(const kestrum::common::LidarCameraImage &image) const
{
    Tracked3dFigureSources sources;
    if (auto *manager = sequenceViewerPart<annotation_editor::PolylineAnnotations3dObjectsManager>(
            m_viewer.state().meshManagers.polylineAnnotations3dObjectsManager))
        sources.knownPolylines = manager->knownPolylines();
    // The editor holders carry no meta-object of their own: the viewer's slot is typed by
    // the editor it holds, the universal lidar editor in every mode.
    if (auto *editor = dynamic_cast<annotation_editor::LidarUniversalEditorCubit *>(
            m_viewer.context().activeEditor)) {
        sources.editorFigures = editor->state().editableAndActiveFigures();
    }
    auto *compression = m_options.compression;
    if (!compression && m_viewer.regions())
        compression = m_viewer.regions()->projectionCorrection();
    if (compression) {
        const QString camera = kestrum::common::strUid(image.sensorId);
        if (compression->isEnabledForCamera(camera))
            sources.compressionStrength = compression->state().strength;
    }
    return sources;
}

} // namespace halvane::sequences
