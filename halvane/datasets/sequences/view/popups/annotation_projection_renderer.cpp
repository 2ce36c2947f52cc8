#include "halvane/datasets/sequences/view/popups/annotation_projection_renderer.h"

#include "halvane/datasets/sequences/view/popups/annotation_projection_figures.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/lidar/bloc/lidar_annotation_projection_visibility_editor_action_cubit.h>
#include <kestrum_common/polygon/polyline2d.h>

namespace halvane::sequences {

using annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit;
using annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubitState;

AnnotationProjectionRenderer::AnnotationProjectionRenderer(
    LidarAnnotationProjectionVisibilityEditorActionCubit &visibility, Project project,
    QObject *parent)
    : QObject(parent), m_visibility(&visibility), m_project(std::move(project))
{
    visibility.listen(
        this, [this](const LidarAnnotationProjectionVisibilityEditorActionCubitState &state) {
            onVisibilityChanged(state.isProjectionShown);
        });
}

bool AnnotationProjectionRenderer::editorOpen() const
{
    return m_editor && !m_editor->isClosed();
}

void AnnotationProjectionRenderer::setEditor(annotation_editor::EditorCubit *editor)
{
    m_editorSubscription.cancel();
    m_editor = editor;
    m_activeUid.reset();
    if (!editor)
        return;
    m_activeUid = activeFigureUid(editor->state());
    m_editorSubscription = editor->listen(
        this, [this](const annotation_editor::EditorCubitState &) { onEditorState(); });
    tryRender();
}

void AnnotationProjectionRenderer::setImageSize(ProjectionImageSize size)
{
    m_size = size;
}

void AnnotationProjectionRenderer::setCameraImage(const kestrum::common::LidarCameraImage &image,
                                                  const kestrum::common::LidarFrameKey &frame)
{
    m_image = image;
    m_frame = frame;
}

void AnnotationProjectionRenderer::forgetFrame()
{
    m_editorSubscription.cancel();
    m_editor = nullptr;
    m_activeUid.reset();
    m_size.reset();
    m_image.reset();
}

void AnnotationProjectionRenderer::onEditorState()
{
    if (!m_editor)
        return;
    auto uid = activeFigureUid(m_editor->state());
    if (uid == m_activeUid)
        return;
    m_activeUid = std::move(uid);
    tryRender();
}

void AnnotationProjectionRenderer::tryRender()
{
    if (!m_editor || !m_size || !m_image)
        return;
    annotation_editor::FigurePtr next;
    if (const auto trackingUid = activeFigureTrackingUid(m_editor->state());
        trackingUid && m_project)
        if (const auto outline = m_project(*trackingUid, m_frame, *m_size, *m_image))
            next = projectedOutlineFigure(*outline, QString::fromLatin1(kProjectedFigureUid));
    if (!editorOpen())
        return;
    const bool shown = !m_visibility || m_visibility->state().isProjectionShown;
    if (shown)
        m_editor->bulkUpdateNonEditableFigure(next, m_figure);
    m_figure = std::move(next);
}

void AnnotationProjectionRenderer::onVisibilityChanged(bool shown)
{
    if (!m_figure || !editorOpen())
        return;
    if (shown)
        m_editor->bulkUpdateNonEditableFigure(m_figure, {});
    else
        m_editor->bulkUpdateNonEditableFigure({}, m_figure);
}

} // namespace halvane::sequences
