#pragma once

#include "halvane/annotations/task_name.h"

namespace kestrum::api {
struct TaskDefinition;
}

namespace halvane::annotations {

// The task kind of a project's task definition.
class KestrumTaskNameExtractor
{
public:
    // The kind of the definition's "type" code. An unknown code is reported by the factory
    // and then fails here with StateError "Unknown task type: <code>".
    [[nodiscard]] static TaskName kestrumTaskName(const kestrum::api::TaskDefinition &definition);
};

} // namespace halvane::annotations
