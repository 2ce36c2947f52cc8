#pragma once

#include "halvane/datasets/sequences/view/popups/annotation_editing_frame_content.h"
#include "halvane/datasets/sequences/view/popups/annotation_projection_renderer.h"

#include "kestrum_common/lidar/lidar_data.h"

#include <annotation_editor/editor_actions/editor_action_config.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace annotation_editor {
class EditorCubit;
class LidarAnnotationProjectionVisibilityEditorActionCubit;
} // namespace annotation_editor

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
}

namespace halvane::sequences {

// A related image item as the editing popup needs it.
struct EditingPopupRelatedItem
{
    QUuid itemUid;
    std::vector<EditableAnnotationRef> annotations;
};

// What the popup hands the item pages' editing content for one frame.
struct AnnotationEditingContentRequest
{
    QUuid itemUid;
    QString imageUrl;
    std::optional<EditableAnnotationRef> annotation;
    bool selectAnnotation = false;
    bool animateEntrance = false;
    // The popup's editor actions (the projection visibility), for the content's chrome.
    std::vector<annotation_editor::EditorActionConfig> editorActions;
    // The content calls these once its editor exists and once its image has loaded (with no
    // size when the image gave no information).
    std::function<void(annotation_editor::EditorCubit &editor)> onEditorCreated;
    std::function<void(std::optional<ProjectionImageSize> size)> onMediaLoaded;
};

// The related image annotations and the editing content of the item pages, as the popup reads
// them. changed() follows every change of the related annotations.
class AnnotationEditingPopupSource : public QObject
{
    Q_OBJECT

public:
    enum class Status { loading, error, noValue, loaded };
    using QObject::QObject;

    [[nodiscard]] virtual Status status() const = 0;
    [[nodiscard]] virtual QString errorText() const = 0;
    [[nodiscard]] virtual std::optional<EditingPopupRelatedItem>
    relatedItemForImage(const QString &imageUrl) const = 0;
    [[nodiscard]] virtual QWidget *createContent(const AnnotationEditingContentRequest &request,
                                                 QWidget *parent) = 0;
    // The outline of the frame's 3D figure with the tracking uid on the camera image; none
    // when the viewer has no such figure.
    [[nodiscard]] virtual std::optional<kestrum::common::Polyline2d>
    project3dFigure(const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame,
                    ProjectionImageSize size, const kestrum::common::LidarCameraImage &image) const
    {
        (void)trackingUid;
        (void)frame;
        (void)size;
        (void)image;
        return std::nullopt;
    }

Q_SIGNALS:
    void changed();
};

// The in-window popup that edits a camera image's 2D annotations and follows the viewer's
// frame selection: for each selected frame it finds the camera's image, its related item and
// the annotation to edit, or says why there is nothing to edit.
class AnnotationEditingPopupFramesCoordinator final : public QWidget
{
    Q_OBJECT

public:
    AnnotationEditingPopupFramesCoordinator(
        kestrum::common::FrameSelectionAndVisibilityControllerCubit &frames,
        AnnotationEditingPopupSource &source, kestrum::common::CameraSensorId sensorId,
        std::optional<EditableAnnotationRef> annotation, bool annotationIdentified,
        std::function<void()> close, QWidget *parent = nullptr);
    ~AnnotationEditingPopupFramesCoordinator() override;

    // The text shown in place of the editor (empty while the editor is shown).
    [[nodiscard]] QString shownMessage() const;
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] const AnnotationPopupFrameTracker &frameTracker() const { return m_tracker; }
    [[nodiscard]] annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit &
    projectionVisibility() const
    {
        return *m_projectionVisibility;
    }
    [[nodiscard]] AnnotationProjectionRenderer &projection() const { return *m_projection; }
    // The image loaded without size information: reported with the image's path only.
    void onMediaLoadedWithoutInfo(const QString &imageUrl);
    // The content's image loaded: its size is kept and the 3D figure drawn.
    void onMediaLoaded(std::optional<ProjectionImageSize> size, const QString &imageUrl);

private:
    void rebuild();
    void showMessage(const QString &text);
    void clearBody();

    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> m_frames;
    AnnotationEditingPopupSource &m_source;
    kestrum::common::CameraSensorId m_sensorId;
    std::optional<EditableAnnotationRef> m_annotation;
    bool m_annotationIdentified;
    std::function<void()> m_close;
    AnnotationPopupFrameTracker m_tracker;
    std::optional<std::int64_t> m_shownFrameIndex;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_content = nullptr;
    QUuid m_contentKey;
    std::unique_ptr<annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit>
        m_projectionVisibility;
    AnnotationProjectionRenderer *m_projection = nullptr;
};

} // namespace halvane::sequences
