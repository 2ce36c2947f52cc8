#include "annotation_editor/editor/view/lidar_submission_overlay.h"

#include "annotation_editor/editor/view/lidar_panel_card.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace annotation_editor {

LidarSubmissionOverlay::LidarSubmissionOverlay(AnnotationModificationsSubmissionCubit &submission,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-lidar-submission-overlay"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addStretch(1);
    auto *text = lidarPanelTitle(QStringLiteral("Submitting results"), content);
    text->setAlignment(Qt::AlignCenter);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    text->setPalette(palette);
    column->addWidget(text);
    column->addStretch(1);
    m_layer = new DrawAboveReusable3dCanvasView(
        content, QStringLiteral("Annotation submission indicator"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_layer);
    setInProgress(submission.state().submissionResource.inProgress);
    submission.listen(this, [this](const AnnotationModificationsSubmissionCubitState &state) {
        setInProgress(state.submissionResource.inProgress);
    });
}

void LidarSubmissionOverlay::setInProgress(bool inProgress)
{
    m_inProgress = inProgress;
    setVisible(inProgress);
    if (inProgress)
        raise();
}

void LidarSubmissionOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::overlayBackgroundDim());
}

} // namespace annotation_editor
