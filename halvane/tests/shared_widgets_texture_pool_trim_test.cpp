// When the texture pool's trim runs: one pass 300 ms after the last release of a burst, then
// every 800 ms (500 ms throttle plus 300 ms debounce) while unreferenced textures cool down.
#include "halvane/shared_widgets/shared_texture_pool.h"

#include "testing/test_helpers.h"

#include <QCoroFuture>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace halvane {
namespace {

class TrimCountedTexture final : public PoolTexture
{
public:
    explicit TrimCountedTexture(int *disposed) : m_disposed(disposed) {}
    void dispose() override { ++*m_disposed; }

private:
    int *m_disposed;
};

// Every load completes at once with a texture that counts its disposal.
struct InstantKtx
{
    int loads = 0;
    int disposed = 0;

    SharedTexturePool::KtxLoader loader()
    {
        return [this](const QString &, double) -> QCoro::Task<std::shared_ptr<PoolTexture>> {
            ++loads;
            co_return std::make_shared<TrimCountedTexture>(&disposed);
        };
    }
};

TextureKey key(int i)
{
    return TextureKey{QStringLiteral("https://cdn.test/cam/%1.ktx?sig=1").arg(i), QString()};
}

class TexturePoolTrimTest : public ::testing::Test
{
protected:
    // Retains and at once releases the key, after its load has finished.
    void useOnce(const TextureKey &k)
    {
        auto future = pool.retain(k);
        ASSERT_TRUE(testing_support::waitUntil([&] { return future.isFinished(); }));
        ASSERT_NE(future.result(), nullptr);
    }

    kestrum::core::ManualClock clock;
    InstantKtx ktx;
    SharedTexturePool pool{clock, ktx.loader()};
};

TEST_F(TexturePoolTrimTest, SingleReleaseTrimsOnAnEightHundredMillisecondCadence)
{
    useOnce(key(1));
    pool.release(key(1)); // t = 0
    // Passes at 300, 1100, ..., 300 + 800 k: the first one past 20 s of idleness is at 20.3 s.
    clock.advance(20'299ms);
    EXPECT_TRUE(pool.contains(key(1)));
    EXPECT_EQ(ktx.disposed, 0);
    EXPECT_TRUE(pool.trimScheduled());
    clock.advance(1ms);
    EXPECT_FALSE(pool.contains(key(1)));
    EXPECT_EQ(ktx.disposed, 1);
    EXPECT_FALSE(pool.trimScheduled());
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(TexturePoolTrimTest, BurstOfReleasesRunsOnePassAfterTheLastOne)
{
    useOnce(key(1));
    useOnce(key(2));
    useOnce(key(3));
    pool.release(key(1)); // t = 0
    clock.advance(200ms);
    pool.release(key(2)); // t = 200: the pass due at 300 moves to 500
    clock.advance(250ms);
    pool.release(key(3)); // t = 450: it moves again, to 750
    // One chain of passes at 750 + 800 k: every key is first past 20 s of idleness at 20.75 s.
    // Passes left running by the earlier releases would free key 1 at 20.3 s or 20.5 s.
    clock.advance(20'749ms - 450ms);
    EXPECT_EQ(ktx.disposed, 0);
    EXPECT_TRUE(pool.contains(key(1)));
    clock.advance(1ms);
    EXPECT_FALSE(pool.contains(key(1)));
    EXPECT_FALSE(pool.contains(key(2)));
    EXPECT_FALSE(pool.contains(key(3)));
    EXPECT_EQ(ktx.disposed, 3);
    EXPECT_FALSE(pool.trimScheduled());
}

TEST_F(TexturePoolTrimTest, TakingATextureAgainWhileItCoolsKeepsItAndItsLoad)
{
    useOnce(key(1));
    pool.release(key(1));
    clock.advance(19s);
    auto again = pool.retain(key(1)); // referenced: no pass may free it however long
    ASSERT_TRUE(again.isFinished());
    clock.advance(60s);
    EXPECT_TRUE(pool.contains(key(1)));
    EXPECT_EQ(ktx.disposed, 0);
    EXPECT_EQ(ktx.loads, 1);
    // Released again: idleness counts from this release, not from the first one.
    pool.release(key(1)); // t = 79 s; passes at 79.3 + 0.8 k s
    clock.advance(20'299ms);
    EXPECT_TRUE(pool.contains(key(1)));
    clock.advance(1ms);
    EXPECT_FALSE(pool.contains(key(1)));
    EXPECT_EQ(ktx.disposed, 1);
}

TEST_F(TexturePoolTrimTest, ExtraReleasesNeverTakeAnotherViewsReference)
{
    auto first = pool.retain(key(1));
    auto second = pool.retain(key(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return second.isFinished(); }));
    pool.release(key(1));
    EXPECT_EQ(pool.referenceCount(key(1)), 1);
    EXPECT_FALSE(pool.trimScheduled());
    pool.release(key(1));
    pool.release(key(1)); // one too many: the count stays at 0
    EXPECT_EQ(pool.referenceCount(key(1)), 0);
    auto third = pool.retain(key(1));
    ASSERT_TRUE(third.isFinished());
    EXPECT_EQ(pool.referenceCount(key(1)), 1);
    clock.advance(60s);
    EXPECT_TRUE(pool.contains(key(1))); // the one live reference holds it
    EXPECT_EQ(ktx.loads, 1);
}

} // namespace
} // namespace halvane
