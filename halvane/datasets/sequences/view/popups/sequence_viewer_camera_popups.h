#pragma once

#include "halvane/datasets/sequences/view/popups/annotation_editing_frame_content.h"

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
}

namespace halvane::sequences {

class AnnotationEditingPopupSource;
class SemsegEditorPopupSource;

// Opens a camera window's popups in the viewer's window, as in-window dialogs that follow the
// frame selection: the annotation editing popup (closed only through its own actions) and
// the full-window object-mask popup. The camera window calls these with its camera.
class SequenceViewerCameraPopups final : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Any widget of the viewer's window: the dialogs go into that window's overlay.
        QWidget *context = nullptr;
        kestrum::common::FrameSelectionAndVisibilityControllerCubit *frames = nullptr;
        AnnotationEditingPopupSource *editing = nullptr;
        SemsegEditorPopupSource *masks = nullptr;
    };

    explicit SequenceViewerCameraPopups(Inputs inputs, QObject *parent = nullptr);
    // Closes the popup still open: it reads the sources this object's owner keeps.
    ~SequenceViewerCameraPopups() override;

    // The editing popup for the camera; `annotationIdentified` tells whether the annotation
    // was picked by the user (then selected on an exact match) or stands for its kind only.
    // None when the viewer has no frames or related annotations to show.
    kestrum::ui_kit::KsDialogRoute *
    openAnnotationEditing(const kestrum::common::CameraSensorId &sensorId,
                          std::optional<EditableAnnotationRef> annotation,
                          bool annotationIdentified);
    // The object-mask popup for the camera; none without frames or a mask source.
    kestrum::ui_kit::KsDialogRoute *openObjectMask(const kestrum::common::CameraSensorId &sensorId);

    // The popup shown now (at most one at a time), none when closed.
    [[nodiscard]] kestrum::ui_kit::KsDialogRoute *openPopup() const
    {
        return m_open && m_open->isOpen() ? m_open.data() : nullptr;
    }

private:
    Inputs m_inputs;
    QPointer<kestrum::ui_kit::KsDialogRoute> m_open;
};

} // namespace halvane::sequences
