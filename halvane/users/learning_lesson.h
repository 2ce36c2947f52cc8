#pragma once

#include <QString>

namespace halvane::learning {

// What the learning-progress questions need of a lesson: its uid and whether it is enabled
// (published). The learning pages hold the full record.
struct Lesson
{
    QString uid;
    bool enabled = true;

    bool operator==(const Lesson &) const = default;
};

} // namespace halvane::learning
