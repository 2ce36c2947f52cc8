#include "halvane/users/user_learning_utils.h"

#include "kestrum_common/utils/all_trainings_passed_switch.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvane::learning {

bool UserLearningUtils::hasCompletedLesson(const QString &lessonUid,
                                           const kestrum::api::JsonObject &trainingResults)
{
    const auto &results = trainingResults.json();
    const auto entry = results.find(lessonUid.toStdString());
    return entry != results.end() && !entry->is_null();
}

std::optional<Lesson>
UserLearningUtils::getFirstIncompleteLesson(const Module &module,
                                            const kestrum::api::JsonObject &trainingResults)
{
    for (const Lesson &lesson : module.lessons) {
        if (lesson.enabled && !hasCompletedLesson(lesson.uid, trainingResults))
            return lesson;
    }
    return std::nullopt;
}

bool UserLearningUtils::hasCompletedLearningModule(const Module &module,
                                                   const kestrum::api::JsonObject &trainingResults)
{
    return !getFirstIncompleteLesson(module, trainingResults);
}

std::optional<Module>
UserLearningUtils::getFirstIncompleteLearningModule(const std::vector<Module> &modules,
                                                    const kestrum::api::JsonObject &trainingResults)
{
    if (kestrum::common::debug_switches::allTrainingsPassed())
        return std::nullopt;
    // Sort pointers, not copies: only the winner is copied out.
    std::vector<const Module *> sorted;
    sorted.reserve(modules.size());
    for (const Module &module : modules) {
        if (module.isRequired && module.enabled)
            sorted.push_back(&module);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Module *a, const Module *b) { return a->order < b->order; });
    for (const Module *module : sorted) {
        if (!hasCompletedLearningModule(*module, trainingResults))
            return *module;
    }
    return std::nullopt;
}

bool UserLearningUtils::allModulesCompleted(const std::vector<Module> &modules,
                                            const kestrum::api::JsonObject &trainingResults)
{
    return !getFirstIncompleteLearningModule(modules, trainingResults);
}

} // namespace halvane::learning
