#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {
class Annotation;
}

namespace halvane {

// The task kinds the app tells apart.
enum class TaskName {
    box,
    cuboid,
    classification,
    crop,
    polygon,
    imageSegmentation,
    objectMask,
};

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
