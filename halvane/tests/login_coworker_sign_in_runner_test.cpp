#include "halvane/login/coworker_sign_in_runner.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/dialogs/ui_kit_snackbar.h"
#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using halvane::authentication::LoginResult;

// A sign-in that answers after one turn of the clock: with a result, or by throwing.
QCoro::Task<LoginResult> signInAfterATick(kestrum::core::ManualClock &clock,
                                          std::optional<LoginResult> result)
{
    auto waiting = kestrum::core::sleepFor(clock, std::chrono::milliseconds(10));
    co_await waiting;
    if (!result)
        throw std::logic_error("sign-in slot used twice");
    co_return *result;
}

class CoworkerSignInRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
        snackbars = kestrum::ui_kit::UIKitSnackbarHost::install(&window);
        previousSink =
            platform::setDebugPrintSink([this](const QString &line) { logged.append(line); });
    }
    void TearDown() override { platform::setDebugPrintSink(previousSink); }

    QWidget window;
    kestrum::ui_kit::UIKitSnackbarHost *snackbars = nullptr;
    platform::PrintSink previousSink;
    QStringList logged;
    kestrum::core::ManualClock clock;
};

TEST_F(CoworkerSignInRunnerTest, AFailureEscapingTheSignInReachesTheUserAndTheLog)
{
    bool continued = false;
    halvane::login::runCoworkerSignIn(&window, signInAfterATick(clock, std::nullopt),
                                      [&continued](const LoginResult &) { continued = true; });
    EXPECT_EQ(snackbars->current(), nullptr);
    clock.advance(std::chrono::milliseconds(10));
    ASSERT_TRUE(testing_support::waitUntil([&] { return snackbars->current() != nullptr; }));
    EXPECT_EQ(snackbars->current()->variant(), kestrum::ui_kit::KsFeedbackVariant::error);
    EXPECT_TRUE(snackbars->current()->isVisible());
    EXPECT_TRUE(logged.join(u'\n').contains(QStringLiteral("sign-in slot used twice")))
        << logged.join(u'\n').toStdString();
    EXPECT_FALSE(continued);
}

TEST_F(CoworkerSignInRunnerTest, AFinishedSignInGoesOnWithItsResultAndShowsNothing)
{
    std::optional<LoginResult> seen;
    halvane::login::runCoworkerSignIn(&window, signInAfterATick(clock, LoginResult::needsPhone()),
                                      [&seen](const LoginResult &result) { seen = result; });
    clock.advance(std::chrono::milliseconds(10));
    ASSERT_TRUE(testing_support::waitUntil([&] { return seen.has_value(); }));
    EXPECT_EQ(*seen, LoginResult::needsPhone());
    EXPECT_EQ(snackbars->current(), nullptr);
    EXPECT_TRUE(logged.isEmpty());
}

} // namespace
