#include "annotation_editor/editor/view/lidar_universal_submission.h"

#include "annotation_editor/editor/view/lidar_figure_modifications.h"
#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"

#include "kestrum_api/models/dataset_object_edition.h"

namespace annotation_editor {

LidarUniversalSubmission::LidarUniversalSubmission(
    AnnotationModificationsSubmissionCubit &submission, LidarEditorScreenPort &port,
    const Polyline3dClassificationDiff &classificationDiff,
    std::map<QString, QString> frameKeyToDatasetItemUid, std::vector<FigurePtr> initialFigures,
    QObject &context)
    : m_submission(submission), m_classificationDiff(classificationDiff),
      m_frameKeyToDatasetItemUid(std::move(frameKeyToDatasetItemUid)),
      m_baseline{std::move(initialFigures), std::nullopt},
      m_listeners(std::make_unique<LidarSubmissionListeners>(submission, port, m_baseline, context))
{}

LidarUniversalSubmission::~LidarUniversalSubmission() = default;

void LidarUniversalSubmission::submit(const std::vector<FigurePtr> &figures)
{
    if (m_submission.state().submissionResource.inProgress)
        return;
    m_baseline.pending.reset();
    const std::vector<FigurePtr> baseline = m_baseline.baseline;
    // The records are computed inside the holder, which keeps a computation error in its
    // state (reported there) instead of letting it reach the event loop.
    AnnotationModificationsSubmission submission;
    submission.computeEdits = [figures, baseline, &diff = m_classificationDiff,
                               items = m_frameKeyToDatasetItemUid] {
        return getFigureModifications(figures, baseline, diff, items);
    };
    m_baseline.pending = figures;
    auto task = m_submission.submit(std::move(submission));
    Q_UNUSED(task);
}

void LidarUniversalSubmission::resetBaselineWhenIdle(const std::vector<FigurePtr> &editorFigures)
{
    if (!m_baseline.pending)
        m_baseline.baseline = editorFigures;
}

} // namespace annotation_editor
