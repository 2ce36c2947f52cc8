#include "halvane/services/telemetry/firebase_analytics_telemetry.h"
#include "halvane/services/telemetry/telemetry_listeners.h"
#include "halvane/users/current_user_bloc.h"
#include "halvane/users/current_user_repository.h"

#include "platform/analytics/analytics_client.h"
#include "svc_test_support.h"

using halvane::services::AppPackageInfo;
using halvane::services::FirebaseAnalyticsTelemetry;

namespace {

QStringList screenViews(const platform::AnalyticsClient &client)
{
    QStringList names;
    for (const auto &event : client.events()) {
        if (event.name == QStringLiteral("screen_view"))
            names << event.parameters.value(QStringLiteral("screen_name")).toString();
    }
    return names;
}

TEST(AnalyticsTelemetry, AppOpenSetsTheVersionAndRepeatedScreensLogOnce)
{
    platform::AnalyticsClient client;
    FirebaseAnalyticsTelemetry telemetry(
        client, AppPackageInfo{QStringLiteral("1.4.0"), QStringLiteral("77")});
    halvane::services::TelemetryInfoSetter setter(telemetry);
    ASSERT_FALSE(client.events().empty());
    EXPECT_EQ(client.events().front().name, QStringLiteral("app_open"));
    EXPECT_EQ(client.userProperties().at(QStringLiteral("version")), QStringLiteral("1.4.0 (77)"));

    halvane::services::RouteChangeTelemetryLogger logger(telemetry);
    logger.onRouteScreenChanged(QStringLiteral("Datasets"));
    logger.onRouteScreenChanged(QStringLiteral("Datasets"));
    logger.onRouteScreenChanged(QStringLiteral("Dataset"));
    EXPECT_EQ(screenViews(client), (QStringList{"Datasets", "Dataset"}));

    platform::AnalyticsClient unknownPackage;
    FirebaseAnalyticsTelemetry withoutPackage(unknownPackage, std::nullopt);
    withoutPackage.onAppOpened();
    EXPECT_TRUE(unknownPackage.userProperties().empty());
}

class UserTelemetryTest : public svc_test::ServiceFixture
{
protected:
    halvane::users::CurrentUserRepository repository{*swagger};
    halvane::users::CurrentUserBloc bloc{repository};
    platform::AnalyticsClient client;
    FirebaseAnalyticsTelemetry telemetry{client, std::nullopt};
};

TEST_F(UserTelemetryTest, ReportsOnlyChangesOfTheUserId)
{
    kestrum::api::User user;
    user.uid = QStringLiteral("u1");
    user.username = QStringLiteral("ann");
    repository.onUserWasExternallyUpdated(user);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().currentUser().has_value(); }));

    halvane::services::UserChangeTelemetryLogger logger(telemetry, bloc);
    client.setUserId(QStringLiteral("stale"));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return client.userId() == QStringLiteral("u1"); }));

    // Other details of the same user report nothing.
    client.setUserId(QStringLiteral("marker"));
    user.firstName = QStringLiteral("Ann");
    repository.onUserWasExternallyUpdated(user);
    testing_support::processEvents(6);
    EXPECT_EQ(client.userId(), QStringLiteral("marker"));

    repository.invalidateCachedUserDueToLogout();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !client.userId().has_value(); }));
}

} // namespace
