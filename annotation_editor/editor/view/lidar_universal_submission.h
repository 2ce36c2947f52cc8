#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/view/lidar_editor_screen_listeners.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QObject;

namespace annotation_editor {

class AnnotationModificationsSubmissionCubit;
class LidarEditorScreenPort;
class Polyline3dClassificationDiff;

// The universal lidar screen's submission to the service: the submitted figures' differences
// from the baseline go out as bulk-edition records, one submission at a time. The baseline
// moves to the sent figures when the service accepts them; after a failure the next
// submission is computed against the old baseline and carries the failed changes again.
class LidarUniversalSubmission final
{
public:
    // The holder, the port and the diff rules must outlive this object; the listeners live
    // while `context` does.
    LidarUniversalSubmission(AnnotationModificationsSubmissionCubit &submission,
                             LidarEditorScreenPort &port,
                             const Polyline3dClassificationDiff &classificationDiff,
                             std::map<QString, QString> frameKeyToDatasetItemUid,
                             std::vector<FigurePtr> initialFigures, QObject &context);
    ~LidarUniversalSubmission();

    // Ignored while a submission runs. A figure without modification rules ends in the
    // holder's error state ("Failed to submit annotations"); nothing is sent.
    void submit(const std::vector<FigurePtr> &figures);
    // The caller replaced the figure list: when idle, the baseline becomes the editor's figures.
    void resetBaselineWhenIdle(const std::vector<FigurePtr> &editorFigures);

    [[nodiscard]] const LidarSubmissionBaseline &state() const { return m_baseline; }

private:
    AnnotationModificationsSubmissionCubit &m_submission;
    const Polyline3dClassificationDiff &m_classificationDiff;
    std::map<QString, QString> m_frameKeyToDatasetItemUid;
    LidarSubmissionBaseline m_baseline;
    std::unique_ptr<LidarSubmissionListeners> m_listeners;
};

} // namespace annotation_editor
