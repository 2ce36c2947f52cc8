#include "kestrum_core/preferences/preferences_store.h"

#include "testing/test_helpers.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using kestrum::core::PreferencesStore;
using kestrum::core::PreferencesStoreAsync;

TEST(PreferencesStore, KeepsEachValueKindAcrossInstances)
{
    testing_support::TempTree tree;
    const QString file = tree.filePath(QStringLiteral("prefs.ini"));
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.setString(QStringLiteral("idtoken"), QStringLiteral("t=1; x/y")));
        EXPECT_TRUE(store.setBool(QStringLiteral("flag"), true));
        EXPECT_TRUE(store.setInt(QStringLiteral("count"), 9'000'000'000LL));
        EXPECT_TRUE(store.setDouble(QStringLiteral("ratio"), 0.1));
        EXPECT_TRUE(store.setStringList(QStringLiteral("hashes"), {QStringLiteral("a"), QStringLiteral("b,c")}));
        EXPECT_TRUE(store.setString(QStringLiteral("looks/like/group"), QStringLiteral("v")));
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.getString(QStringLiteral("idtoken")), QStringLiteral("t=1; x/y"));
    EXPECT_EQ(reopened.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(reopened.getInt(QStringLiteral("count")), 9'000'000'000LL);
    EXPECT_EQ(reopened.getDouble(QStringLiteral("ratio")), 0.1);
    EXPECT_EQ(reopened.getStringList(QStringLiteral("hashes")), (QStringList{"a", "b,c"}));
    EXPECT_EQ(reopened.getString(QStringLiteral("looks/like/group")), QStringLiteral("v"));
    EXPECT_TRUE(reopened.keys().contains(QStringLiteral("looks/like/group")));
}

TEST(PreferencesStore, AGetterOfAnotherKindOrAMissingKeyGivesNothing)
{
    testing_support::TempTree tree;
    PreferencesStore store(tree.filePath(QStringLiteral("prefs.ini")));
    store.setString(QStringLiteral("number-as-text"), QStringLiteral("5"));
    store.setInt(QStringLiteral("number"), 5);
    EXPECT_FALSE(store.getInt(QStringLiteral("number-as-text")).has_value());
    EXPECT_FALSE(store.getString(QStringLiteral("number")).has_value());
    EXPECT_FALSE(store.getBool(QStringLiteral("missing")).has_value());
    EXPECT_TRUE(store.remove(QStringLiteral("number")));
    EXPECT_FALSE(store.containsKey(QStringLiteral("number")));
}

TEST(PreferencesStoreAsync, SeesWritesOfTheSynchronousStoreAndClearsAnAllowList)
{
    testing_support::TempTree tree;
    const QString file = tree.filePath(QStringLiteral("prefs.ini"));
    PreferencesStore store(file);
    store.setString(QStringLiteral("themeMode"), QStringLiteral("dark"));
    store.setString(QStringLiteral("keep"), QStringLiteral("yes"));

    PreferencesStoreAsync async(file);
    EXPECT_EQ(QCoro::waitFor(async.getString(QStringLiteral("themeMode"))), QStringLiteral("dark"));
    EXPECT_TRUE(QCoro::waitFor(async.setBool(QStringLiteral("b"), false)));
    EXPECT_TRUE(QCoro::waitFor(async.clear(QStringList{QStringLiteral("themeMode"), QStringLiteral("b")})));
    EXPECT_EQ(QCoro::waitFor(async.getKeys()), QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(QCoro::waitFor(async.clear()));
    EXPECT_TRUE(QCoro::waitFor(async.getKeys()).isEmpty());
}
