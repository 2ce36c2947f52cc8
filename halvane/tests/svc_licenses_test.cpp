#include "halvane/services/licenses/licenses_cubit.h"

#include "platform/console/console_print.h"
#include "svc_test_support.h"

using halvane::services::LicensesCubit;
using halvane::services::LicensesRepository;
using testing_support::HttpResponse;

namespace {

class LicensesTest : public svc_test::ServiceFixture
{
protected:
    LicensesRepository repository{*swagger};
};

TEST_F(LicensesTest, ShowsTheFirstPageEvenWhenMoreFollow)
{
    service.route(
        "GET", "/licenses/",
        HttpResponse::json(
            200, R"({"next":"https://api.test/licenses/?cursor=abc%3D&limit=2","previous":null,
                      "results":[{"name":"CC-BY"},{"name":"MIT","website":"https://mit"}]})"));
    LicensesCubit cubit(repository);
    EXPECT_TRUE(cubit.state().licenses.inProgress);
    ASSERT_TRUE(testing_support::waitUntil([&] { return cubit.state().licenses.hasData(); }));
    ASSERT_EQ(cubit.state().licenses.data->size(), 2u);
    EXPECT_EQ(cubit.state().licenses.data->at(1).name, QStringLiteral("MIT"));
    EXPECT_FALSE(cubit.state().licenses.inProgress);
    EXPECT_EQ(service.requests().front().target, QByteArray("/licenses/"));
}

TEST_F(LicensesTest, FailedLoadKeepsTheErrorAndDoesNotRetry)
{
    service.route("GET", "/licenses/", HttpResponse::json(500, "{}"));
    const auto previous = platform::setDebugPrintSink([](const QString &) {});
    LicensesCubit cubit(repository);
    ASSERT_TRUE(testing_support::waitUntil([&] { return cubit.state().licenses.hasError(); }));
    platform::setDebugPrintSink(previous);
    EXPECT_FALSE(cubit.state().licenses.hasData());
    EXPECT_FALSE(cubit.state().licenses.inProgress);
    testing_support::processEvents();
    EXPECT_EQ(service.requestCount(), 1);
}

TEST(LicensesCursor, ReadsTheCursorOfTheNextLink)
{
    EXPECT_EQ(
        halvane::services::nextPageCursor(QStringLiteral("https://a/licenses/?cursor=abc%3D")),
        QStringLiteral("abc="));
    EXPECT_EQ(halvane::services::nextPageCursor(QStringLiteral("https://a/licenses/?limit=2")),
              std::nullopt);
    EXPECT_EQ(halvane::services::nextPageCursor(QString()), std::nullopt);
    EXPECT_EQ(halvane::services::nextPageCursor(std::nullopt), std::nullopt);
}

} // namespace
