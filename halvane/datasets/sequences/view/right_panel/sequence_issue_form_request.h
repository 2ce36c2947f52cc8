#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace halvane::sequences {

// What the viewer asks of the quality-control issue form (shown in a 480 x 650 modal box at the
// given place, not closed by a tap outside).
struct SequenceIssueFormRequest
{
    bool editing = false;
    std::optional<QUuid> issueUid;
    std::optional<QUuid> objectUid;
    // The form offers only tools whose name contains one of these (ignoring case).
    std::optional<QStringList> toolNameFilter;
    QString toolName;
    std::optional<QString> defaultDescription;
    std::optional<QString> defaultProblemName;
    int firstFrameIndex = 0;
    int lastFrameIndex = 0;
    std::optional<int> currentFrameIndex;
    bool operator==(const SequenceIssueFormRequest &) const = default;
};

// The tool the form proposes: the given default, else "cuboid" in the cuboid editor,
// "polyline" in the polylines editor, "segmentation" otherwise.
[[nodiscard]] QString issueFormToolName(DatasetSequenceDetailPageMode mode,
                                        const std::optional<QString> &defaultToolName);

} // namespace halvane::sequences
