#pragma once

#include "kestrum_api/models/project.h"
#include "kestrum_api/models/project_create.h"

namespace kestrum::api::project_create_mapper {

// The project the service answers a creation with, as a Project: identity, texts, task
// definitions (as their JSON list), industry, datasets and times are copied; the task type,
// status and visibility map to the value of the same name. Organization, slices, import flag,
// short description, industry icon, time cap, finish time, creation snapshot and liked stay
// absent.
[[nodiscard]] Project toProject(const ProjectCreate &created);

} // namespace kestrum::api::project_create_mapper
