#pragma once

#include "halvane/users/learning_module.h"

#include <optional>
#include <vector>

namespace kestrum::common {
class CommonUser;
}

namespace halvane::learning {

// The learning-progress questions asked of a signed-in user, over the user's training
// results. While the all-trainings-passed switch is on every module counts as completed.
class ModuleCompletenes
{
public:
    [[nodiscard]] static bool hasCompletedModule(const kestrum::common::CommonUser &user,
                                                 const Module &module);
    [[nodiscard]] static std::optional<Module>
    getFirstIncompleteModule(const kestrum::common::CommonUser &user,
                             const std::vector<Module> &modules);
    [[nodiscard]] static std::optional<Lesson>
    getFirstIncompleteLesson(const kestrum::common::CommonUser &user, const Module &module);
    [[nodiscard]] static bool allModulesCompleted(const kestrum::common::CommonUser &user,
                                                  const std::vector<Module> &modules);
};

} // namespace halvane::learning
