#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/async/caching.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace kestrum::core;

TEST(AsyncResource, IdleOnlyWithNothingLoadedRunningOrFailed)
{
    const auto error = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_TRUE(AsyncResource<int>{}.isIdle());
    EXPECT_FALSE(AsyncResource<int>::loading().isIdle());
    EXPECT_FALSE(AsyncResource<int>::value(1).isIdle());
    EXPECT_FALSE(AsyncResource<int>::failed(error).isIdle());
    EXPECT_FALSE(AsyncResource<int>{}.copyWith({}, {}, true).isIdle());
    EXPECT_THROW(AsyncResource<int>::failed(nullptr), std::invalid_argument);
}

TEST(AsyncResource, CopyWithKeepsOmittedFieldsAndClearsThroughNullable)
{
    const auto error = std::make_exception_ptr(std::runtime_error("x"));
    const AsyncResource<int> loaded{5, false, error};

    const auto running = loaded.copyWith({}, {}, true);
    EXPECT_EQ(running.data, 5);
    EXPECT_EQ(running.error, error);
    EXPECT_TRUE(running.inProgress);

    const auto cleared = loaded.copyWith(asNullable<int>(std::nullopt), Nullable<std::exception_ptr>{});
    EXPECT_FALSE(cleared.data.has_value());
    EXPECT_FALSE(cleared.error);

    EXPECT_EQ(loaded.reloading().data, 5);
    EXPECT_TRUE(loaded.reloading().inProgress);
    EXPECT_EQ(loaded, (AsyncResource<int>{5, false, error}));
    EXPECT_NE(loaded, (AsyncResource<int>{5, false, std::make_exception_ptr(std::runtime_error("x"))}));
}

TEST(CachingProvider, CreatesOncePerKeyAndNeverReplaces)
{
    int calls = 0;
    CachingProvider<QString, std::shared_ptr<int>> provider([&](const QString &key) {
        ++calls;
        return std::make_shared<int>(static_cast<int>(key.size()));
    });
    auto &first = provider.get(QStringLiteral("abc"));
    auto &second = provider.get(QStringLiteral("abc"));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(calls, 1);

    bool putCalled = false;
    provider.putToCache(QStringLiteral("abc"), [&] {
        putCalled = true;
        return std::make_shared<int>(0);
    });
    EXPECT_FALSE(putCalled);
    provider.putToCache(QStringLiteral("new"), [] { return std::make_shared<int>(9); });
    EXPECT_EQ(*provider.get(QStringLiteral("new")), 9);
    EXPECT_EQ(calls, 1);

    CachingProvider<int, std::shared_ptr<int>> empty([](const int &) { return std::shared_ptr<int>(); });
    EXPECT_THROW(empty.get(1), std::logic_error);
}

TEST(CachedProperty, ComputesOnceUnlessTheResultIsEmpty)
{
    int calls = 0;
    CachedProperty<int> present([&]() -> std::optional<int> {
        ++calls;
        return 3;
    });
    EXPECT_EQ(present.value(), 3);
    EXPECT_EQ(present.value(), 3);
    EXPECT_EQ(calls, 1);

    int emptyCalls = 0;
    CachedProperty<int> absent([&]() -> std::optional<int> {
        ++emptyCalls;
        return std::nullopt;
    });
    (void)absent.value();
    (void)absent.value();
    EXPECT_EQ(emptyCalls, 2);
}

TEST(MutableLongArray, EqualOnlyForTheSameArrayAndVersion)
{
    auto array = std::make_shared<std::vector<quint8>>(4, 1);
    const MutableLongArray<std::vector<quint8>> holder{array, 0};
    const auto updated = holder.withUpdatedVersion();
    EXPECT_EQ(updated.version, 1);
    EXPECT_EQ(updated.array.get(), array.get());
    EXPECT_NE(updated, holder);

    const MutableLongArray<std::vector<quint8>> twin{std::make_shared<std::vector<quint8>>(4, 1), 0};
    EXPECT_NE(twin, holder) << "equal contents in another array must not compare equal";
}
