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

} // namespace halvane::sequences
