#include "halvane/users/module_completenes.h"

#include "halvane/users/user_learning_utils.h"

#include "kestrum_common/users/common_user.h"
#include "kestrum_common/utils/all_trainings_passed_switch.h"

namespace halvane::learning {

using kestrum::common::debug_switches::allTrainingsPassed;

bool ModuleCompletenes::hasCompletedModule(const kestrum::common::CommonUser &user,
                                           const Module &module)
{
    return allTrainingsPassed() ||
           UserLearningUtils::hasCompletedLearningModule(module, user.trainingResults());
}

std::optional<Module>
ModuleCompletenes::getFirstIncompleteModule(const kestrum::common::CommonUser &user,
                                            const std::vector<Module> &modules)
{
    return UserLearningUtils::getFirstIncompleteLearningModule(modules, user.trainingResults());
}

std::optional<Lesson>
ModuleCompletenes::getFirstIncompleteLesson(const kestrum::common::CommonUser &user,
                                            const Module &module)
{
    if (allTrainingsPassed())
        return std::nullopt;
    return UserLearningUtils::getFirstIncompleteLesson(module, user.trainingResults());
}

bool ModuleCompletenes::allModulesCompleted(const kestrum::common::CommonUser &user,
                                            const std::vector<Module> &modules)
{
    return !getFirstIncompleteModule(user, modules);
}

} // namespace halvane::learning
