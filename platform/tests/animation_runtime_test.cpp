#include "platform/animation/animation_runtime.h"

#include "testing/task_runner.h"

#include <gtest/gtest.h>

TEST(UnsupportedAnimationRuntime, AnswersEveryLoadWithUnsupported)
{
    platform::UnsupportedAnimationRuntime runtime;
    EXPECT_THROW(
        (void)testing_support::runTask(runtime.loadFromAsset(QStringLiteral("assets/loading.riv"))),
        platform::AnimationUnsupportedError);
}
