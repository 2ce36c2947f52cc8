#include "halvane/annotations/kestrum_task_name_extractor.h"

#include "kestrum_api/models/task_definition.h"
#include "kestrum_common/annotations/model_errors.h"

namespace halvane::annotations {

TaskName KestrumTaskNameExtractor::kestrumTaskName(const kestrum::api::TaskDefinition &definition)
{
    const std::optional<TaskName> name = TaskNameFactory::fromKestrumServerCode(definition.type);
    if (!name)
        throw kestrum::common::StateError(("Unknown task type: " + definition.type).toStdString());
    return *name;
}

} // namespace halvane::annotations
