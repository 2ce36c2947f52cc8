#include "halvane/shared_widgets/common_user_provider.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

kestrum::common::CommonUser userWithUid(const char *uid)
{
    kestrum::api::User record;
    record.uid = QString::fromLatin1(uid);
    record.isStaff = true;
    return kestrum::common::CommonUser(std::move(record));
}

// Views below the root read the signed-in user through the provider; what they get is their own
// copy, so it stays whole after the user signs out.
TEST(CommonUserProviderLookup, GivesACopyOfTheCurrentUserOrNone)
{
    QObject root;
    QObject view(&root);
    EXPECT_FALSE(halvane::CommonUserProvider::of(&view)) << "no provider above the view";

    halvane::CommonUserProvider provider;
    kestrum::common::provideToTree(root, &provider);
    EXPECT_FALSE(halvane::CommonUserProvider::of(&view)) << "a provider without a source";

    std::optional<kestrum::common::CommonUser> signedIn = userWithUid("u1");
    provider.current = [&signedIn] { return signedIn; };
    const auto seen = halvane::CommonUserProvider::of(&view);
    ASSERT_TRUE(seen);
    signedIn.reset();
    EXPECT_EQ(seen->uid(), QStringLiteral("u1"));
    EXPECT_TRUE(kestrum::common::shouldShowPolylineArrows(seen));
    EXPECT_FALSE(halvane::CommonUserProvider::of(&view)) << "signed out";

    // The nearest provider wins.
    halvane::CommonUserProvider inner{[] { return std::optional(userWithUid("u2")); }};
    kestrum::common::provideToTree(view, &inner);
    ASSERT_TRUE(halvane::CommonUserProvider::of(&view));
    EXPECT_EQ(halvane::CommonUserProvider::of(&view)->uid(), QStringLiteral("u2"));
}

} // namespace
