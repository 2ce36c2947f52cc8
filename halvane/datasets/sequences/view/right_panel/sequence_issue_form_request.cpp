#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_request.h"

namespace halvane::sequences {

QString issueFormToolName(DatasetSequenceDetailPageMode mode,
                          const std::optional<QString> &defaultToolName)
{
    if (defaultToolName)
        return *defaultToolName;
    switch (mode) {
    case DatasetSequenceDetailPageMode::editorCuboid:
        return QStringLiteral("cuboid");
    case DatasetSequenceDetailPageMode::polylinesEditor:
        return QStringLiteral("polyline");
    default:
        return QStringLiteral("segmentation");
    }
}

SequenceIssueUpdate issueUpdateFromForm(const SequenceIssueFormValues &values,
                                        const std::optional<QUuid> &objectUid)
{
    SequenceIssueUpdate update;
    update.description = values.description;
    update.toolId = values.toolId;
    update.problemId = values.problemId;
    update.wrongClass = values.wrongClass;
    update.priority = values.priority;
    update.severity = values.severity;
    update.status = values.status;
    update.objectUid = objectUid;
    update.framesAffected = values.framesAffected;
    return update;
}

} // namespace halvane::sequences
