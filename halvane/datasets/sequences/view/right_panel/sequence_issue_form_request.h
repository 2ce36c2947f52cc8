#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <map>
#include <optional>
#include <vector>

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

// What the issue form hands back on submit.
struct SequenceIssueFormValues
{
    QString toolId;
    QString priority;
    QString problemId;
    std::optional<QString> wrongClass;
    QString description;
    QString status;
    QString severity;
    std::vector<int> framesAffected;
    bool operator==(const SequenceIssueFormValues &) const = default;
};

// The change of an existing issue.
struct SequenceIssueUpdate
{
    QString description;
    QString toolId;
    QString problemId;
    std::optional<QString> wrongClass;
    QString priority;
    QString severity;
    QString status;
    std::optional<QUuid> objectUid;
    std::vector<int> framesAffected;
    bool operator==(const SequenceIssueUpdate &) const = default;
};

// A new issue of the sequence.
struct SequenceNewIssue
{
    QUuid sequenceUid;
    QString toolId;
    QString problemId;
    std::optional<QUuid> objectUid;
    std::optional<QString> wrongClass;
    QString description;
    QString priority;
    QString severity;
    bool shouldReAnnotate = false;
    bool shouldDelete = false;
    // The object's position {x, y, z}, when the caller gave one.
    std::optional<std::array<double, 3>> coordinates;
    // The page's query parameters when the issue was made; none when the host gives none.
    std::optional<std::map<QString, QString>> queryParams;
    std::vector<int> framesAffected;
    bool operator==(const SequenceNewIssue &) const = default;
};

[[nodiscard]] SequenceIssueUpdate issueUpdateFromForm(const SequenceIssueFormValues &values,
                                                      const std::optional<QUuid> &objectUid);

// The quality-control holder behind the issue form: whether a request is in progress, and
// adding and editing issues. Its errors are shown by the form itself.
class SequenceIssueFormHolder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool inProgress() const = 0;
    virtual void addIssue(const SequenceNewIssue &issue) = 0;
    virtual void editIssue(const QUuid &issueUid, const SequenceIssueUpdate &update) = 0;

Q_SIGNALS:
    // The progress (or the form's state) changed.
    void changed();
};

} // namespace halvane::sequences
