#include "halvane/shared_widgets/shared_texture_pool.h"

#include "halvane/shared_widgets/three_js_ktx_loader.h"
#include "kestrum_common/utils/tree_provider.h"
#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <QCoroFuture>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace halvane {
namespace {

class CountedTexture final : public PoolTexture
{
public:
    explicit CountedTexture(int *disposed) : m_disposed(disposed) {}
    void dispose() override { ++*m_disposed; }

private:
    int *m_disposed;
};

// A KTX loader whose loads the test finishes by hand.
struct ManualKtx
{
    std::vector<QString> urls;
    std::vector<std::shared_ptr<QPromise<std::shared_ptr<PoolTexture>>>> loads;
    int disposed = 0;

    SharedTexturePool::KtxLoader loader()
    {
        return [this](const QString &url, double) -> QCoro::Task<std::shared_ptr<PoolTexture>> {
            urls.push_back(url);
            auto promise = std::make_shared<QPromise<std::shared_ptr<PoolTexture>>>();
            promise->start();
            loads.push_back(promise);
            QFuture<std::shared_ptr<PoolTexture>> future = promise->future();
            co_return co_await future;
        };
    }
    void finish(std::size_t i)
    {
        loads[i]->addResult(std::make_shared<CountedTexture>(&disposed));
        loads[i]->finish();
        testing_support::processEvents();
    }
    void fail(std::size_t i)
    {
        loads[i]->setException(std::make_exception_ptr(std::runtime_error("ktx failed")));
        loads[i]->finish();
        testing_support::processEvents();
    }
};

const TextureKey kKey{QStringLiteral("https://cdn.test/cam/0001.KTX?sig=1"), QString()};

class TexturePoolTest : public ::testing::Test
{
protected:
    kestrum::core::ManualClock clock;
    ManualKtx ktx;
    SharedTexturePool pool{clock, ktx.loader()};
};

TEST_F(TexturePoolTest, ConcurrentRetainsShareOneLoad)
{
    auto first = pool.retain(kKey);
    auto second = pool.retain(kKey);
    EXPECT_EQ(ktx.urls.size(), 1u); // upper-case extension still counts as KTX
    EXPECT_EQ(pool.referenceCount(kKey), 2);
    ktx.finish(0);
    ASSERT_TRUE(first.isFinished());
    ASSERT_TRUE(second.isFinished());
    EXPECT_EQ(first.result(), second.result());
    const auto *texture = dynamic_cast<PoolTexture *>(first.result().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->userData.value(QStringLiteral("imageUrl")).toString(), kKey.url);
    EXPECT_FALSE(texture->userData.contains(QStringLiteral("gpuImageUrl")));

    // Later retains get the stored texture at once.
    auto third = pool.retain(kKey);
    EXPECT_TRUE(third.isFinished());
    EXPECT_EQ(third.result(), first.result());
    EXPECT_EQ(ktx.urls.size(), 1u);
}

TEST_F(TexturePoolTest, IdleTexturesAreFreedAfterTwentySecondsByOneTrim)
{
    auto future = pool.retain(kKey);
    ktx.finish(0);
    const auto texture = future.result();
    pool.release(kKey);
    EXPECT_TRUE(pool.trimScheduled());
    // Taken again within 20 s: the same texture, no new load.
    clock.advance(5s);
    auto again = pool.retain(kKey);
    EXPECT_EQ(again.result(), texture);
    EXPECT_EQ(ktx.urls.size(), 1u);
    // A burst of releases (release more than retained too) schedules one trim.
    pool.release(kKey);
    pool.release(kKey);
    pool.release(kKey);
    EXPECT_EQ(pool.referenceCount(kKey), 0);
    clock.advance(20s);
    EXPECT_TRUE(pool.contains(kKey)); // exactly 20 s idle is kept
    EXPECT_EQ(ktx.disposed, 0);
    clock.advance(1s);
    EXPECT_FALSE(pool.contains(kKey));
    EXPECT_EQ(ktx.disposed, 1);
    EXPECT_FALSE(pool.trimScheduled()); // nothing cooling any more

    auto reload = pool.retain(kKey);
    EXPECT_EQ(ktx.urls.size(), 2u);
    EXPECT_FALSE(reload.isFinished());
}

TEST_F(TexturePoolTest, FailedLoadGivesBackTheStartersReference)
{
    auto first = pool.retain(kKey);
    auto second = pool.retain(kKey);
    ktx.fail(0);
    ASSERT_TRUE(first.isFinished());
    EXPECT_THROW(first.result(), std::runtime_error);
    EXPECT_THROW(second.result(), std::runtime_error);
    EXPECT_EQ(pool.referenceCount(kKey), 1);
    EXPECT_TRUE(pool.contains(kKey));
    // The next retain starts a new load.
    auto retry = pool.retain(kKey);
    EXPECT_EQ(ktx.urls.size(), 2u);
    ktx.finish(1);
    EXPECT_TRUE(retry.isFinished());
}

TEST_F(TexturePoolTest, UrlChoiceAndKeyForms)
{
    struct Case
    {
        const char *name;
        TextureKey key;
        bool gpuSwitch;
        QString loaded; // empty: no KTX load
        QString error;
    } cases[] = {
        {"gpu url used when switched on",
         {QStringLiteral("https://a.test/x.jpg"), QStringLiteral("https://a.test/x.ktx.gz?s=1")},
         true,
         QStringLiteral("https://a.test/x.ktx.gz?s=1"),
         {}},
        {"no gpu url: the image url",
         {QStringLiteral("https://a.test/y.ktx?s=1"), QString()},
         true,
         QStringLiteral("https://a.test/y.ktx?s=1"),
         {}},
        {"ktx without query is not ktx",
         {QStringLiteral("https://a.test/z.ktx"), QString()},
         false,
         {},
         QStringLiteral("Only KTX textures are loaded through the texture pool")},
        {"ktx2",
         {QStringLiteral("https://a.test/w.ktx2?s=1"), QString()},
         false,
         {},
         QStringLiteral("KTX2 loading not implemented yet")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pool.useGpuUrls = c.gpuSwitch;
        const std::size_t before = ktx.urls.size();
        auto future = pool.retain(c.key);
        testing_support::processEvents();
        if (c.loaded.isEmpty()) {
            EXPECT_EQ(ktx.urls.size(), before);
            ASSERT_TRUE(future.isFinished());
            try {
                future.result();
                ADD_FAILURE() << "expected a failure";
            } catch (const UnimplementedError &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), c.error);
            }
            EXPECT_EQ(pool.referenceCount(c.key), 0);
        } else {
            ASSERT_EQ(ktx.urls.size(), before + 1);
            EXPECT_EQ(ktx.urls.back(), c.loaded);
        }
    }

    const QVariantMap map{{QStringLiteral("url"), QStringLiteral("u")},
                          {QStringLiteral("gpuUrl"), QStringLiteral("g")}};
    EXPECT_EQ(textureKeyFromDynamic(map), (TextureKey{QStringLiteral("u"), QStringLiteral("g")}));
    EXPECT_EQ(textureKeyFromDynamic(QVariant::fromValue(kKey)), kKey);
    const QVariantMap bad{{QStringLiteral("url"), 5}};
    try {
        (void)textureKeyFromDynamic(bad);
        ADD_FAILURE();
    } catch (const std::invalid_argument &e) {
        EXPECT_EQ(std::string(e.what()), "Invalid texture key type: QVariantMap");
    }
    EXPECT_THROW((void)textureKeyFromDynamic(QVariant(3)), std::invalid_argument);
    // Releasing a key never retained does nothing.
    SharedTexturePool fresh(clock, ktx.loader());
    fresh.release(TextureKey{QStringLiteral("nobody"), QString()});
    EXPECT_FALSE(fresh.trimScheduled());
}

TEST_F(TexturePoolTest, ImagesItDoesNotLoadArePrintedOncePerKind)
{
    QStringList lines;
    const auto previous =
        platform::setConsoleSink([&lines](const QString &line) { lines << line; });
    const std::vector<QString> urls = {
        QStringLiteral("https://a.test/f0/camera-0.png?s=1"),
        QStringLiteral("https://a.test/f0/camera-1.png?s=1"),
        QStringLiteral("https://a.test/f0/camera-0.ktx2?s=1"),
        QStringLiteral("https://a.test/f1/camera-0.png?s=1"),
        QStringLiteral("https://a.test/f1/camera-0.ktx2?s=1"),
    };
    for (const QString &url : urls) {
        auto future = pool.retain(TextureKey{url, QString()});
        testing_support::processEvents();
        ASSERT_TRUE(future.isFinished());
        EXPECT_THROW(future.result(), kestrum::common::UnsupportedTextureError);
    }
    // Asking again for an image that failed is not a new kind either.
    auto again = pool.retain(TextureKey{urls.front(), QString()});
    testing_support::processEvents();
    platform::setConsoleSink(previous);
    EXPECT_THROW(again.result(), UnimplementedError);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Only KTX textures")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("/f0/camera-0.png")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("s=1"))) << "no query in the log";
    EXPECT_TRUE(lines[1].contains(QStringLiteral("KTX2")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("/f0/camera-0.ktx2")));
}

TEST(TexturePoolLookup, KtxPoolRefusesOtherAddressesAndPagesFindTheProvidedPool)
{
    QNetworkAccessManager network;
    SharedTexturePool app(kestrum::core::Clock::system(),
                          ThreeJsKtxLoader::forPool(network, kestrum::core::Clock::system()));
    // An address that is not KTX fails without any download.
    auto future = app.retain(TextureKey{QStringLiteral("https://cdn.test/a.jpg"), QString()});
    ASSERT_TRUE(testing_support::waitUntil([&] { return future.isFinished(); }));
    EXPECT_THROW(future.result(), UnimplementedError);

    kestrum::core::ManualClock clock;
    ManualKtx ktx;
    SharedTexturePool page(clock, ktx.loader());
    QObject root;
    QObject child(&root);
    EXPECT_EQ(SharedTexturePool::of(&child), nullptr);
    kestrum::common::provideToTree(root, &page);
    EXPECT_EQ(SharedTexturePool::of(&child), &page);
}

} // namespace
} // namespace halvane
