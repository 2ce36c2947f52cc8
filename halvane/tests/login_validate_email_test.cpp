#include "auth_test_support.h"

#include "halvane/login/app_validate_email_cubit.h"

#include <nlohmann/json.hpp>

namespace {

using halvane::login::AppValidateEmailState;
using halvane::login::ValidateEmailCubit;
using halvane::login::ValidateEmailError;
using halvane::login::ValidateEmailSuccess;
using testing_support::HttpResponse;
using testing_support::runTask;

using ValidateEmailPageTest = auth_test::AuthFixture;

TEST_F(ValidateEmailPageTest, WithoutUserFailsAndSecondAddressWins)
{
    ValidateEmailCubit cubit(currentUser);
    runTask(cubit.updateUserEmail(QStringLiteral("a@b.co")));
    ASSERT_TRUE(std::holds_alternative<ValidateEmailError>(cubit.state()));
    try {
        std::rethrow_exception(std::get<ValidateEmailError>(cubit.state()).error);
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Empty user!");
    }
    EXPECT_EQ(service.requestCount(), 0);

    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    currentUser.onUserWasExternallyUpdated(user);
    service.setHandler([](const testing_support::HttpRequest &request) {
        const auto body = nlohmann::ordered_json::parse(request.body.toStdString());
        return HttpResponse::json(
            200, QByteArray::fromStdString(
                     nlohmann::ordered_json{{"uid", "u1"}, {"email", body["email"]}}.dump()));
    });
    runTask(cubit.updateUserEmail(QStringLiteral("first@b.co")));
    runTask(cubit.updateUserEmail(QStringLiteral("second@b.co")));
    EXPECT_TRUE(std::holds_alternative<ValidateEmailSuccess>(cubit.state()));
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return currentUser.user() && currentUser.user()->email == QStringLiteral("second@b.co");
    }));
}

} // namespace
