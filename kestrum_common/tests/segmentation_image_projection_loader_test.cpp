#include "kestrum_common/segmentation/image_projection_loader_cubit.h"
#include "frame_download_test_support.h"
#include "kestrum_common/utils/future_completer.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrum::common;

namespace {

using frame_download_test::keyAt;

struct NamedTexture : PooledTexture
{
    explicit NamedTexture(QString name) : name(std::move(name)) {}
    QString name;
};

// A pool whose loads the test finishes by hand; it counts references per image address.
class ManualTexturePool final : public TexturePool
{
public:
    QFuture<std::shared_ptr<PooledTexture>> retain(const TextureKey &key) override
    {
        ++references[key.url];
        retainedKeys.push_back(key);
        auto &load = loads[key.url];
        if (!load)
            load = std::make_shared<FutureCompleter<std::shared_ptr<PooledTexture>>>();
        return load->future();
    }
    void release(const TextureKey &key) override { --references[key.url]; }

    void finish(const QString &url)
    {
        loads.at(url)->complete(std::make_shared<NamedTexture>(url));
    }
    void fail(const QString &url, std::exception_ptr error)
    {
        loads.at(url)->fail(std::move(error));
    }
    [[nodiscard]] int started() const { return static_cast<int>(loads.size()); }

    std::map<QString, std::shared_ptr<FutureCompleter<std::shared_ptr<PooledTexture>>>> loads;
    std::map<QString, int> references;
    std::vector<TextureKey> retainedKeys;
};

QStringList namesOf(const std::vector<std::shared_ptr<PooledTexture>> &textures)
{
    QStringList names;
    for (const auto &texture : textures)
        names.append(static_cast<NamedTexture *>(texture.get())->name);
    return names;
}

} // namespace

TEST(ImageProjectionLoader, LoadsAtMostSixAtATime)
{
    ManualTexturePool pool;
    ImageAddressesByFrameKey images;
    for (int i = 0; i < 10; ++i)
        images[keyAt(i)] = {QStringLiteral("img-%1").arg(i)};
    ImageProjectionLoaderCubit cubit(std::nullopt, images, pool);
    EXPECT_EQ(pool.started(), 6);
    EXPECT_TRUE(cubit.state().texturesByFrameKey.inProgress);
    pool.finish("img-0");
    ASSERT_TRUE(testing_support::waitUntil([&] { return pool.started() == 7; }));
    EXPECT_TRUE(pool.loads.contains("img-6"));
    for (int i = 1; i < 10; ++i) {
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return pool.loads.contains(QStringLiteral("img-%1").arg(i)); }));
        if (i == 4)
            pool.fail("img-4", std::make_exception_ptr(KtxNetworkException("offline")));
        else
            pool.finish(QStringLiteral("img-%1").arg(i));
    }
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return cubit.state().texturesByFrameKey.hasData(); }));
    const auto &textures = *cubit.state().texturesByFrameKey.data;
    EXPECT_EQ(textures.size(), 9u);
    EXPECT_FALSE(textures.contains(keyAt(4)));
    EXPECT_FALSE(cubit.state().texturesByFrameKey.inProgress);
}

TEST(ImageProjectionLoader, UsesGpuAddressesWhereGivenAndKeepsEmptyFrames)
{
    ManualTexturePool pool;
    ImageProjectionLoaderCubit cubit(ImageAddressesByFrameKey{{keyAt(0), {"gpu-a", ""}}},
                                     {{keyAt(0), {"a", "b", "c"}}, {keyAt(1), {}}}, pool);
    ASSERT_EQ(pool.retainedKeys.size(), 3u);
    EXPECT_EQ(pool.retainedKeys[0], (TextureKey{"a", "gpu-a"}));
    EXPECT_EQ(pool.retainedKeys[1], (TextureKey{"b", ""}));
    EXPECT_EQ(pool.retainedKeys[2], (TextureKey{"c", ""}));
    pool.finish("c");
    pool.finish("a");
    pool.finish("b");
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return cubit.state().texturesByFrameKey.hasData(); }));
    const auto &textures = *cubit.state().texturesByFrameKey.data;
    EXPECT_TRUE(textures.at(keyAt(1)).empty());
    EXPECT_EQ(namesOf(textures.at(keyAt(0))).size(), 3);
}

TEST(ImageProjectionLoader, ReleasesEveryReferenceItTookOnClose)
{
    ManualTexturePool pool;
    {
        ImageProjectionLoaderCubit cubit(
            std::nullopt, {{keyAt(0), {"shared", "own"}}, {keyAt(1), {"shared"}}}, pool);
        EXPECT_EQ(pool.references["shared"], 2);
        pool.finish("shared");
        testing_support::processEvents();
        cubit.close();
        EXPECT_EQ(pool.references["shared"], 0);
        EXPECT_EQ(pool.references["own"], 0);
        // A load that ends after close publishes nothing.
        const auto before = cubit.state();
        pool.finish("own");
        testing_support::processEvents();
        EXPECT_EQ(cubit.state(), before);
    }
    EXPECT_EQ(pool.references["shared"], 0);

    const auto idle = ImageProjectionLoaderCubit::noOp(pool);
    EXPECT_TRUE(idle->state().texturesByFrameKey.isIdle());
}
