#pragma once

#include "kestrum_common/annotations/task_name.h"

#include <QString>

#include <optional>

namespace kestrum::common {
class Annotation;
}

namespace halvane {

// The one task enumeration lives with the shared annotation models (the editor reads it too).
using kestrum::common::TaskName;

class TaskNameFactory
{
public:
    // The task of a service task code (exact comparison); an unknown code is reported as
    // "Task name is not defined for <code>" and gives nothing.
    [[nodiscard]] static std::optional<TaskName> fromKestrumServerCode(const QString &code);
    // The task that makes annotations of this class; any other class (the invalid marker
    // included) gives nothing and debug-prints "Task name is not defined for <class name>".
    [[nodiscard]] static std::optional<TaskName>
    forAnnotation(const kestrum::common::Annotation &annotation);
};

} // namespace halvane
