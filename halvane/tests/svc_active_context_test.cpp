#include "halvane/services/active_context/active_context_cubit.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "svc_test_support.h"

using halvane::services::ActiveContextCubit;
using halvane::services::ActiveContextState;
using halvane::services::ActiveContextType;
using testing_support::HttpResponse;

namespace {

class ActiveContextTest : public svc_test::ServiceFixture
{
protected:
    std::unique_ptr<ActiveContextCubit> start()
    {
        auto cubit = std::make_unique<ActiveContextCubit>(ActiveContextCubit::fetchFrom(*swagger),
                                                          preferences);
        return cubit;
    }

    void store(const char *context, const char *slug)
    {
        if (context)
            preferences.setString(ActiveContextCubit::kContextKey, QString::fromUtf8(context));
        if (slug)
            preferences.setString(ActiveContextCubit::kSlugKey, QString::fromUtf8(slug));
    }

    kestrum::core::PreferencesStore preferences{prefsPath()};
};

TEST_F(ActiveContextTest, RestoresAStoredOrganization)
{
    service.route(
        "GET", "/organizations/acme/",
        HttpResponse::json(
            200, R"({"name":"Acme","slug":"acme","logo":"https://l/x.png","role":"admin"})"));
    store("organization", "acme");
    auto cubit = start();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return cubit->state().type == ActiveContextType::organization; }));
    EXPECT_EQ(cubit->state(),
              (ActiveContextState{ActiveContextType::organization, QStringLiteral("acme"),
                                  QStringLiteral("Acme"), QStringLiteral("https://l/x.png"),
                                  QStringLiteral("admin")}));
}

TEST_F(ActiveContextTest, StaysPersonalWhenNothingUsableIsStoredOrTheFetchFails)
{
    struct Case
    {
        const char *name;
        const char *context;
        const char *slug;
        int status; // of the organization fetch
    };
    const Case cases[] = {
        {"nothing stored", nullptr, nullptr, 200},
        {"organization without slug", "organization", nullptr, 200},
        {"personal with a slug", "personal", "acme", 200},
        {"organization removed", "organization", "gone", 404},
        {"no access", "organization", "gone", 403},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        preferences.remove(ActiveContextCubit::kContextKey);
        preferences.remove(ActiveContextCubit::kSlugKey);
        service.clearRequests();
        service.setHandler([status = c.status](const testing_support::HttpRequest &) {
            return HttpResponse::json(status, R"({"name":"Gone","slug":"gone"})");
        });
        store(c.context, c.slug);
        auto cubit = start();
        // A second load, awaited, ends after the fetch (if any) of the first.
        testing_support::runTask(cubit->loadFromStorage());
        testing_support::processEvents();
        EXPECT_EQ(cubit->state(), ActiveContextState{});
        // The stored values stay, so the next start tries again.
        EXPECT_EQ(preferences.getString(ActiveContextCubit::kSlugKey).has_value(),
                  c.slug != nullptr);
    }
}

TEST_F(ActiveContextTest, SwitchingStoresTheOrganization)
{
    service.route("GET", "/organizations/beta/",
                  HttpResponse::json(200, R"({"name":"Beta","slug":"beta"})"));
    auto cubit = start();
    testing_support::runTask(cubit->switchToOrganization(QStringLiteral("beta")));
    EXPECT_EQ(cubit->state().organizationName, QStringLiteral("Beta"));
    EXPECT_EQ(preferences.getString(ActiveContextCubit::kContextKey),
              QStringLiteral("organization"));
    EXPECT_EQ(preferences.getString(ActiveContextCubit::kSlugKey), QStringLiteral("beta"));

    // A failed switch keeps the context in force.
    testing_support::runTask(cubit->switchToOrganization(QStringLiteral("missing")));
    EXPECT_EQ(cubit->state().organizationSlug, QStringLiteral("beta"));
}

} // namespace
