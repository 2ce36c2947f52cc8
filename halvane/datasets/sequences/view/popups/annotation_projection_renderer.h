#pragma once

#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include <annotation_editor/editor/figure.h>
#include <kestrum_common/lidar/lidar_data.h>
#include <kestrum_common/lidar/lidar_frame_key.h>
#include <kestrum_common/polygon/polyline2d.h>
#include <kestrum_core/state/state_holder.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace annotation_editor {
class EditorCubit;
class LidarAnnotationProjectionVisibilityEditorActionCubit;
} // namespace annotation_editor

namespace halvane::sequences {

// Draws the 3D object that the image editor's active figure belongs to (same tracking uid)
// as a non-editable outline over the camera image, and keeps it in step with the active
// figure and the projection visibility action. Needs the editor, the image's pixel size and
// the camera image of the frame; without any of them it draws nothing.
class AnnotationProjectionRenderer final : public QObject
{
    Q_OBJECT

public:
    // The outline of the 3D figure with the tracking uid at the frame, or none.
    using Project = std::function<std::optional<kestrum::common::Polyline2d>(
        const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame,
        ProjectionImageSize size, const kestrum::common::LidarCameraImage &image)>;

    // The uid the outline carries among the editor's non-editable figures.
    static constexpr auto kProjectedFigureUid = "lidar-annotation-projection";

    AnnotationProjectionRenderer(
        annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit &visibility,
        Project project, QObject *parent = nullptr);

    // The content's editor: renders at once and again whenever the active figure changes.
    void setEditor(annotation_editor::EditorCubit *editor);
    void setImageSize(ProjectionImageSize size);
    void setCameraImage(const kestrum::common::LidarCameraImage &image,
                        const kestrum::common::LidarFrameKey &frame);
    // A new frame: the editor, the image size and the camera image come again from it.
    void forgetFrame();
    void tryRender();

    // The outline last computed (kept while hidden), none when there is none.
    [[nodiscard]] const annotation_editor::FigurePtr &projectedFigure() const { return m_figure; }

private:
    void onEditorState();
    void onVisibilityChanged(bool shown);
    [[nodiscard]] bool editorOpen() const;

    QPointer<annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit> m_visibility;
    Project m_project;
    QPointer<annotation_editor::EditorCubit> m_editor;
    kestrum::core::Subscription m_editorSubscription;
    std::optional<QString> m_activeUid;
    std::optional<ProjectionImageSize> m_size;
    std::optional<kestrum::common::LidarCameraImage> m_image;
    kestrum::common::LidarFrameKey m_frame;
    annotation_editor::FigurePtr m_figure;
};

} // namespace halvane::sequences
