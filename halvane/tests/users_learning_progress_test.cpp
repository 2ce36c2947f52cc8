// Learning progress of a user: first incomplete lesson and module, and the all-trainings-passed
// switch.

#include "halvane/users/module_completenes.h"
#include "halvane/users/user_learning_utils.h"

#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_common/users/common_user.h"
#include "kestrum_common/utils/all_trainings_passed_switch.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace halvane::learning;
using kestrum::api::Json;
using kestrum::api::JsonObject;
namespace switches = kestrum::common::debug_switches;

JsonObject results(const char *json)
{
    return JsonObject(Json::parse(json));
}

Module module(const char *uid, std::int64_t order, std::vector<Lesson> lessons,
              bool required = true, bool enabled = true)
{
    return Module{QString::fromLatin1(uid), order, enabled, required, std::move(lessons)};
}

Lesson lesson(const char *uid, bool enabled = true)
{
    return Lesson{QString::fromLatin1(uid), enabled};
}

kestrum::common::CommonUser annotator(const char *trainingResults)
{
    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    auto profile = std::make_shared<kestrum::api::CoworkerProfile>();
    profile->trainingResults = kestrum::api::JsonValue(Json::parse(trainingResults));
    user.coworkerProfile = profile;
    return kestrum::common::CommonUser(std::move(user));
}

// Leaves the process-wide switch off for the next test.
class LearningProgressTest : public ::testing::Test
{
protected:
    void SetUp() override { switches::setAllTrainingsPassed(false); }
    void TearDown() override { switches::setAllTrainingsPassed(false); }
};

} // namespace

TEST_F(LearningProgressTest, FirstIncompleteLessonSkipsDisabledAndCompletedLessons)
{
    const Module m = module("m", 0, {lesson("a"), lesson("b", false), lesson("c"), lesson("d")});
    struct Case
    {
        const char *name;
        const char *results;
        std::optional<const char *> firstIncomplete;
    };
    const Case cases[] = {
        {"nothing done", "{}", "a"},
        {"first done", R"({"a": [{"score": 1}]})", "c"},
        {"a null result does not count", R"({"a": null})", "a"},
        {"disabled lesson never asked", R"({"a": 1, "c": 1, "d": 1})", std::nullopt},
        {"results of other lessons ignored", R"({"x": 1, "a": 1, "c": 1})", "d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = UserLearningUtils::getFirstIncompleteLesson(m, results(c.results));
        if (c.firstIncomplete)
            EXPECT_EQ(first, lesson(*c.firstIncomplete));
        else
            EXPECT_EQ(first, std::nullopt);
        EXPECT_EQ(UserLearningUtils::hasCompletedLearningModule(m, results(c.results)),
                  !c.firstIncomplete.has_value());
    }
    EXPECT_TRUE(UserLearningUtils::hasCompletedLearningModule(
        module("off", 0, {lesson("x", false), lesson("y", false)}), results("{}")))
        << "a module whose lessons are all disabled is completed";
}

TEST_F(LearningProgressTest, FirstIncompleteModuleGoesByOrderAmongRequiredEnabledModules)
{
    const std::vector<Module> modules = {
        module("second", 2, {lesson("s")}),
        module("optional", 0, {lesson("o")}, /*required=*/false),
        module("disabled", 0, {lesson("d")}, true, /*enabled=*/false),
        module("first", 1, {lesson("f")}),
        module("tie", 1, {lesson("t")}),
    };
    struct Case
    {
        const char *name;
        const char *results;
        std::optional<const char *> module;
    };
    const Case cases[] = {
        {"lowest order first", "{}", "first"},
        {"equal orders keep list order", R"({"f": 1})", "tie"},
        {"then the higher order", R"({"f": 1, "t": 1})", "second"},
        {"optional and disabled modules never count", R"({"f": 1, "t": 1, "s": 1})", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto first =
            UserLearningUtils::getFirstIncompleteLearningModule(modules, results(c.results));
        ASSERT_EQ(first.has_value(), c.module.has_value());
        if (first) {
            EXPECT_EQ(first->uid, QString::fromLatin1(*c.module));
        }
        EXPECT_EQ(UserLearningUtils::allModulesCompleted(modules, results(c.results)),
                  !c.module.has_value());
    }
    EXPECT_EQ(modules.front().uid, QStringLiteral("second")) << "the caller's list is not sorted";
}

TEST_F(LearningProgressTest, UserQuestionsFollowTheTrainingResultsAndTheSwitch)
{
    const Module m = module("m", 0, {lesson("a"), lesson("b")});
    const std::vector<Module> modules = {m};
    const auto halfway = annotator(R"({"a": [1]})");
    // A profile whose results are not a map counts as having none.
    const auto malformed = annotator("[1, 2]");

    EXPECT_FALSE(ModuleCompletenes::hasCompletedModule(halfway, m));
    EXPECT_EQ(ModuleCompletenes::getFirstIncompleteLesson(halfway, m), lesson("b"));
    EXPECT_EQ(ModuleCompletenes::getFirstIncompleteLesson(malformed, m), lesson("a"));
    EXPECT_EQ(ModuleCompletenes::getFirstIncompleteModule(halfway, modules), m);
    EXPECT_FALSE(ModuleCompletenes::allModulesCompleted(halfway, modules));

    switches::flipAllTrainingsPassed();
    ASSERT_TRUE(switches::allTrainingsPassed());
    for (const auto *user : {&halfway, &malformed}) {
        EXPECT_TRUE(ModuleCompletenes::hasCompletedModule(*user, m));
        EXPECT_EQ(ModuleCompletenes::getFirstIncompleteLesson(*user, m), std::nullopt);
        EXPECT_EQ(ModuleCompletenes::getFirstIncompleteModule(*user, modules), std::nullopt);
        EXPECT_TRUE(ModuleCompletenes::allModulesCompleted(*user, modules));
    }
    EXPECT_EQ(UserLearningUtils::getFirstIncompleteLearningModule(modules, results("{}")),
              std::nullopt);

    switches::flipAllTrainingsPassed();
    EXPECT_FALSE(ModuleCompletenes::hasCompletedModule(halfway, m));
}
