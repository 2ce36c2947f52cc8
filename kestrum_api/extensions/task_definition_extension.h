#pragma once

#include "kestrum_api/models/task_definition.h"

#include <vector>

namespace kestrum::api {

// A copy of the task definition whose children are the given list (taken over as it is, not
// copied element by element); every other field, absent ones included, is the source's, with
// nested records shared. The project builder attaches the task definitions of the stations
// directly downstream of a station this way. The source is not changed.
[[nodiscard]] TaskDefinition copyWith(const TaskDefinition &source,
                                      std::vector<TaskDefinition> children);

} // namespace kestrum::api
