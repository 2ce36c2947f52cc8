#pragma once

#include "kestrum_api/models/task_definition.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::api {

// The "label" of each object of the definition's "categories" list, in list order. Throws
// std::invalid_argument when "extra" is not an object, "categories" not a list, an element not
// an object or a label not text.
[[nodiscard]] std::vector<QString> classificationLabels(const TaskDefinition &definition);

// The "parent_category_index" of the definition's "extra", absent when missing or null. Throws
// std::invalid_argument when "extra" is not an object or the member not an integer.
[[nodiscard]] std::optional<std::int64_t> parentCategoryIndex(const TaskDefinition &definition);

} // namespace kestrum::api
