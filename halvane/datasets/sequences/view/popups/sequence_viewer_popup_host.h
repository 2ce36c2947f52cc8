#pragma once

#include "halvane/datasets/sequences/view/popups/related_annotations_popup_sources.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_cuboid_mask_host.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_camera_popups.h"

#include <QObject>

#include <memory>

namespace annotation_editor {
class EquidistantCompressionSettingsCubit;
}

namespace halvane::sequences {

class SequenceImageSpaceView;
class SequenceViewerWidget;
class SequenceViewerWindows;

// The camera popups of one sequence viewer, over the viewer's holders: the related image
// annotations, the frame selection, the camera calibration, the known 3D polylines and the
// lidar editor's figures (drawn as the projected 3D figure). The item pages' editing content
// and the object-mask editor are given by the page; without them the editing popup shows the
// image editor on the image and the mask popup shows no editor.
class SequenceViewerPopupHost final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        RelatedAnnotationsEditingPopupSource::ContentFactory editingContent;
        RelatedAnnotationsSemsegPopupSource::EditorFactory maskEditor;
        // The projection correction per camera; none: the viewer regions' one, and without
        // regions cuboids are never compressed.
        annotation_editor::EquidistantCompressionSettingsCubit *compression = nullptr;
        // The mask generator, image size lookup and object-mask editor of the cuboid mask
        // request.
        SequenceViewerCuboidMaskHost::Services cuboidMasks;
    };

    SequenceViewerPopupHost(SequenceViewerWidget &viewer, Options options,
                            QObject *parent = nullptr);
    ~SequenceViewerPopupHost() override;

    [[nodiscard]] SequenceViewerCameraPopups &popups() { return *m_popups; }
    // The object mask of a selected cuboid (the right panel's request); busy while it runs.
    [[nodiscard]] CuboidMaskRequestFlow &cuboidMasks() { return *m_cuboidMaskFlow; }
    // Gives every camera window of the layout, made now or later, its popup entries.
    void followCameraWindows(SequenceViewerWindows &windows);
    void attachCameraWindow(SequenceImageSpaceView &window);
    // The 3D figures of the viewer and the compression for a camera image.
    [[nodiscard]] Tracked3dFigureSources
    figures3d(const kestrum::common::LidarCameraImage &image) const;

private:
    SequenceViewerWidget &m_viewer;
    Options m_options;
    RelatedAnnotationsEditingPopupSource *m_editing = nullptr;
    RelatedAnnotationsSemsegPopupSource *m_masks = nullptr;
    SequenceViewerCameraPopups *m_popups = nullptr;
    SequenceViewerCuboidMaskHost *m_cuboidMaskHost = nullptr;
    CuboidMaskRequestFlow *m_cuboidMaskFlow = nullptr;
};

} // namespace halvane::sequences
