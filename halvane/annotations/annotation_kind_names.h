#pragma once

#include "halvane/annotations/task_name.h"
#include "kestrum_common/annotations/annotation.h"

#include <QString>

class QObject;

namespace halvane::annotations {

// What an annotation's kind and a task kind are called, and which task kind made an annotation.
class AnnotationKindNames
{
public:
    // The catalogue text of the task kind in the language of `context`; "Object Mask" in every
    // language.
    [[nodiscard]] static QString userFriendlyName(TaskName task, const QObject *context);
    // The catalogue text of the annotation's kind; a kind without one gives its type name.
    [[nodiscard]] static QString
    userFriendlyAnnotationTypeName(const kestrum::common::Annotation &annotation,
                                   const QObject *context);
    // The task kind that produces annotations of this kind. Throws StateError "Cannot map
    // annotation: <type name>" for a kind no task makes (the invalid marker).
    [[nodiscard]] static TaskName
    correspondingTaskName(const kestrum::common::Annotation &annotation);
};

} // namespace halvane::annotations
