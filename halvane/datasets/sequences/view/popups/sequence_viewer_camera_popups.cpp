#include "halvane/datasets/sequences/view/popups/sequence_viewer_camera_popups.h"

#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"
#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>

namespace halvane::sequences {

using kestrum::ui_kit::KsDialogRoute;

SequenceViewerCameraPopups::SequenceViewerCameraPopups(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{}

SequenceViewerCameraPopups::~SequenceViewerCameraPopups()
{
    if (KsDialogRoute *route = openPopup())
        route->close();
}

KsDialogRoute *
SequenceViewerCameraPopups::openAnnotationEditing(const kestrum::common::CameraSensorId &sensorId,
                                                  std::optional<EditableAnnotationRef> annotation,
                                                  bool annotationIdentified)
{
    if (openPopup() || !m_inputs.context || !m_inputs.frames || !m_inputs.editing)
        return nullptr;
    auto *frames = m_inputs.frames;
    auto *source = m_inputs.editing;
    kestrum::ui_kit::KsDialogOptions options;
    options.barrierDismissible = false;
    m_open = kestrum::ui_kit::showKsDialog(
        [frames, source, sensorId, annotation = std::move(annotation),
         annotationIdentified](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            return new AnnotationEditingPopupFramesCoordinator(
                *frames, *source, sensorId, annotation, annotationIdentified, [guard] {
                    if (guard)
                        guard->close();
                });
        },
        m_inputs.context, kestrum::ui_kit::KsDialogSize::xl, options);
    return m_open;
}

KsDialogRoute *
SequenceViewerCameraPopups::openObjectMask(const kestrum::common::CameraSensorId &sensorId)
{
    if (openPopup() || !m_inputs.context || !m_inputs.frames || !m_inputs.masks)
        return nullptr;
    auto *frames = m_inputs.frames;
    auto *source = m_inputs.masks;
    m_open = kestrum::ui_kit::showMyDialog(
        [frames, source, sensorId](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            return new SemsegEditorPopupFramesView(*frames, *source, sensorId, [guard] {
                if (guard)
                    guard->close();
            });
        },
        m_inputs.context);
    return m_open;
}

} // namespace halvane::sequences
