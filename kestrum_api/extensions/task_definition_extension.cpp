#include "kestrum_api/extensions/task_definition_extension.h"

#include <utility>

namespace kestrum::api {

TaskDefinition copyWith(const TaskDefinition &source, std::vector<TaskDefinition> children)
{
    TaskDefinition copy = source;
    copy.children = std::move(children);
    return copy;
}

} // namespace kestrum::api
