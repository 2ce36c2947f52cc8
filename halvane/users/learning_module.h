#pragma once

#include "halvane/users/learning_lesson.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace halvane::learning {

// What the learning-progress questions need of a learning module: its place in the sort
// order, whether it is enabled and required, and its lessons in list order.
struct Module
{
    QString uid;
    std::int64_t order = 0;
    bool enabled = true;
    bool isRequired = true;
    std::vector<Lesson> lessons;

    bool operator==(const Module &) const = default;
};

} // namespace halvane::learning
