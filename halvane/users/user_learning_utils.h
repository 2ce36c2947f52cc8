#pragma once

#include "halvane/users/learning_module.h"

#include "kestrum_api/runtime/api_json.h"

#include <optional>
#include <vector>

namespace halvane::learning {

// A learner's progress read from the training results of the annotator profile (lesson uid
// -> result; a lesson with a non-null result is completed).
class UserLearningUtils
{
public:
    [[nodiscard]] static bool hasCompletedLesson(const QString &lessonUid,
                                                 const kestrum::api::JsonObject &trainingResults);
    // The first enabled lesson, in list order, that is not completed.
    [[nodiscard]] static std::optional<Lesson>
    getFirstIncompleteLesson(const Module &module, const kestrum::api::JsonObject &trainingResults);
    // True when the module has no incomplete enabled lesson.
    [[nodiscard]] static bool
    hasCompletedLearningModule(const Module &module,
                               const kestrum::api::JsonObject &trainingResults);
    // None while the all-trainings-passed switch is on; otherwise, by ascending order (equal
    // orders keep their list order), the first module that is required, enabled and has an
    // incomplete lesson.
    [[nodiscard]] static std::optional<Module>
    getFirstIncompleteLearningModule(const std::vector<Module> &modules,
                                     const kestrum::api::JsonObject &trainingResults);
    [[nodiscard]] static bool allModulesCompleted(const std::vector<Module> &modules,
                                                  const kestrum::api::JsonObject &trainingResults);
};

} // namespace halvane::learning
