#include "halvane/shared_widgets/ktx_container.h"
#include "halvane/shared_widgets/shared_texture_pool.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"

#include "kestrum_common/segmentation/texture_pool.h"
#include "kestrum_core/time/clock.h"

#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"
#include "testing/gzip_data.h"

#include <QNetworkAccessManager>
#include <QtEndian>

#include <bit>
#include <cstring>

#include <gtest/gtest.h>

#include <random>

using testing_support::HttpResponse;

namespace halvane {
namespace {

constexpr std::uint32_t kEtc2Rgb8 = 0x9274;

struct KtxSpec
{
    int width = 8;
    int height = 4;
    std::uint32_t levels = 1;
    std::uint32_t faces = 1;
    QList<QByteArray> pairs; // raw key-value pair bytes, each written with its size word
    bool bigEndian = false;
};

void putWord(QByteArray &out, std::uint32_t value, bool bigEndian)
{
    if (bigEndian) {
        value = qbswap(value);
    }
    out.append(reinterpret_cast<const char *>(&value), 4);
}

QByteArray pad4(QByteArray bytes)
{
    while (bytes.size() % 4 != 0) {
        bytes.append('\0');
    }
    return bytes;
}

// 8 bytes per 4 x 4 block, as ETC2 RGB.
std::uint32_t levelBytes(int w, int h)
{
    return static_cast<std::uint32_t>(((w + 3) / 4) * ((h + 3) / 4) * 8);
}

QByteArray pair(const QByteArray &key, const QByteArray &value)
{
    return key + '\0' + value + '\0';
}

QByteArray ktxFile(const KtxSpec &spec)
{
    QByteArray out("\xABKTX 11\xBB\r\n\x1A\n", 12);
    putWord(out, 0x04030201, spec.bigEndian);
    const std::uint32_t header[] = {0,
                                    1,
                                    0,
                                    kEtc2Rgb8,
                                    0x1907,
                                    static_cast<std::uint32_t>(spec.width),
                                    static_cast<std::uint32_t>(spec.height),
                                    0,
                                    0,
                                    spec.faces,
                                    spec.levels};
    for (std::uint32_t word : header) {
        putWord(out, word, spec.bigEndian);
    }
    QByteArray keyValues;
    for (const QByteArray &p : spec.pairs) {
        putWord(keyValues, static_cast<std::uint32_t>(p.size()), spec.bigEndian);
        keyValues += pad4(p);
    }
    putWord(out, static_cast<std::uint32_t>(keyValues.size()), spec.bigEndian);
    out += keyValues;
    for (std::uint32_t level = 0; level < std::max<std::uint32_t>(spec.levels, 1); ++level) {
        const std::uint32_t size =
            levelBytes(std::max(1, spec.width >> level), std::max(1, spec.height >> level));
        putWord(out, size, spec.bigEndian);
        for (std::uint32_t face = 0; face < spec.faces; ++face) {
            out += pad4(QByteArray(static_cast<qsizetype>(size), static_cast<char>('a' + level)));
        }
    }
    return out;
}

void setWord(QByteArray &file, qsizetype offset, std::uint32_t value)
{
    std::memcpy(file.data() + offset, &value, 4);
}

TEST(KtxContainerTest, ReadsLevelsFacesAndByteOrder)
{
    struct Case
    {
        const char *name;
        KtxSpec spec;
        std::vector<QSize> levelSizes;
    } cases[] = {
        {"one level", {8, 4, 1}, {{8, 4}}},
        {"level count 0 means the base level", {8, 4, 0}, {{8, 4}}},
        {"full mip chain", {8, 4, 4}, {{8, 4}, {4, 2}, {2, 1}, {1, 1}}},
        {"big-endian file", {16, 8, 2, 1, {}, true}, {{16, 8}, {8, 4}}},
        {"cube map", {4, 4, 2, 6}, {{4, 4}, {2, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KtxContainer ktx = KtxContainer::parse(ktxFile(c.spec));
        EXPECT_EQ(ktx.glInternalFormat, kEtc2Rgb8);
        EXPECT_TRUE(ktx.isCompressed());
        EXPECT_EQ(ktx.faces, static_cast<int>(c.spec.faces));
        ASSERT_EQ(ktx.levels.size(), c.levelSizes.size());
        for (std::size_t i = 0; i < c.levelSizes.size(); ++i) {
            EXPECT_EQ(QSize(ktx.levels[i].width, ktx.levels[i].height), c.levelSizes[i]);
            ASSERT_EQ(ktx.levels[i].faces.size(), c.spec.faces);
            for (int face = 0; face < ktx.faces; ++face) {
                const QByteArray data = ktx.levelData(static_cast<int>(i), face);
                EXPECT_EQ(data.size(),
                          levelBytes(c.levelSizes[i].width(), c.levelSizes[i].height()));
                EXPECT_EQ(data.count(static_cast<char>('a' + i)), data.size());
            }
        }
    }
}

TEST(KtxContainerTest, LyingOrDamagedHeadersGiveClearErrors)
{
    const QByteArray good = ktxFile({8, 4, 2});
    const qsizetype firstLevel = 64; // no key-value data
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        const char *message;
    } cases[] = {
        {"shorter than a header", [](QByteArray &f) { f.truncate(40); }, "truncated"},
        {"not KTX", [](QByteArray &f) { f[1] = 'Q'; }, "Not a KTX 1.1 file"},
        {"KTX 2", [](QByteArray &f) { f.replace(5, 2, "20"); }, "KTX2"},
        {"endianness mark", [](QByteArray &f) { setWord(f, 12, 0x11223344); }, "endianness"},
        {"huge width", [](QByteArray &f) { setWord(f, 36, 1u << 30); }, "exceeds the limit"},
        {"zero width", [](QByteArray &f) { setWord(f, 36, 0); }, "width of 0"},
        {"3D", [](QByteArray &f) { setWord(f, 44, 4); }, "3D"},
        {"array", [](QByteArray &f) { setWord(f, 48, 3); }, "arrays"},
        {"three faces", [](QByteArray &f) { setWord(f, 52, 3); }, "faces"},
        {"too many levels", [](QByteArray &f) { setWord(f, 56, 40); }, "mip levels"},
        {"key-value length past the end", [](QByteArray &f) { setWord(f, 60, 0xFFFFFFF0u); },
         "key-value"},
        {"level size past the end",
         [firstLevel](QByteArray &f) { setWord(f, firstLevel, 0xFFFFFFFFu); }, "runs past the end"},
        {"empty level", [firstLevel](QByteArray &f) { setWord(f, firstLevel, 0); }, "empty"},
        {"second level missing", [](QByteArray &f) { f.truncate(64 + 4 + 16); }, "truncated"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = good;
        c.damage(file);
        try {
            (void)KtxContainer::parse(file);
            ADD_FAILURE() << "parsed";
        } catch (const KtxFormatError &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(KtxContainerTest, EveryTruncationFailsCleanlyOrStaysInBounds)
{
    const QByteArray good = ktxFile({16, 8, 3, 1, {pair("OriginalWidth", "3840")}});
    for (qsizetype n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so that reading past it is caught by sanitizers.
        const QByteArray prefix(good.constData(), n);
        try {
            const KtxContainer ktx = KtxContainer::parse(prefix);
            for (const KtxMipLevel &level : ktx.levels) {
                for (const KtxImageSlice &slice : level.faces) {
                    ASSERT_LE(slice.offset + slice.size, n);
                }
            }
        } catch (const KtxFormatError &) {
        }
    }
}

TEST(KtxContainerTest, RandomlyDamagedFilesFailCleanlyOrStayInBounds)
{
    // Seeded mutations of a file with metadata: flipped bytes, overwritten header words and
    // cut tails. Each either parses within its own bytes or fails with KtxFormatError.
    const QByteArray good = ktxFile(
        {16, 8, 3, 1, {pair("OriginalWidth", "3840"), pair("size", R"({"width":1,"height":2})")}});
    std::mt19937 random(20261217);
    for (int round = 0; round < 4000; ++round) {
        QByteArray damaged = good;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const auto at =
                static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size()));
            if (random() % 3 == 0 && at + 4 <= damaged.size())
                setWord(damaged, at & ~qsizetype(3), static_cast<std::uint32_t>(random()));
            else
                damaged[at] = static_cast<char>(random());
        }
        if (random() % 4 == 0)
            damaged.truncate(
                static_cast<qsizetype>(random() % static_cast<unsigned>(damaged.size())));
        const QByteArray exact(damaged.constData(), damaged.size());
        (void)KtxContainer::parseMetadata(exact);
        try {
            const KtxContainer ktx = KtxContainer::parse(exact);
            for (const KtxMipLevel &level : ktx.levels)
                for (const KtxImageSlice &slice : level.faces)
                    ASSERT_LE(slice.offset + slice.size, exact.size()) << "round " << round;
        } catch (const KtxFormatError &) {
        }
    }
}

TEST(KtxContainerTest, MetadataPairs)
{
    struct Case
    {
        const char *name;
        QList<QByteArray> pairs;
        QHash<QString, double> expected;
    } cases[] = {
        {"numbers",
         {pair("OriginalWidth", "3840"), pair("OriginalHeight", "2160")},
         {{"OriginalWidth", 3840}, {"OriginalHeight", 2160}}},
        {"JSON object gives the original size",
         {pair("size", R"({"width": 1920, "height": 1080, "name": "cam"})")},
         {{"OriginalWidth", 1920}, {"OriginalHeight", 1080}}},
        {"text and JSON without numbers are ignored",
         {pair("KTXorientation", "S=r,T=d"), pair("info", R"({"width": "wide"})"),
          pair("rate", "0.6")},
         {{"rate", 0.6}}},
        {"unreadable pairs are skipped",
         {QByteArray("no-zero-byte"), QByteArray("\0value", 6), QByteArray("keyonly\0", 8),
          pair("ok", "7")},
         {{"ok", 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool bigEndian : {false, true}) {
            EXPECT_EQ(KtxContainer::parse(ktxFile({8, 4, 1, 1, c.pairs, bigEndian})).metadata,
                      c.expected);
        }
    }
    // A pair whose size overruns the area ends the reading; what came before stays.
    QByteArray file = ktxFile({8, 4, 1, 1, {pair("a", "1"), pair("b", "2")}});
    const qsizetype second = 64 + 4 + pad4(pair("a", "1")).size();
    setWord(file, second, 4000);
    EXPECT_EQ(KtxContainer::parseMetadata(file), (QHash<QString, double>{{"a", 1}}));
}

TEST(KtxContainerTest, GzipIsInflatedWithinItsLimit)
{
    const QByteArray plain = ktxFile({64, 64, 1});
    EXPECT_EQ(gunzipKtx(plain, 1 << 20), plain); // plain data passes through
    const QByteArray packed = testing_support::gzip(plain, 9);
    EXPECT_EQ(gunzipKtx(packed, 1 << 20), plain);
    EXPECT_THROW((void)gunzipKtx(packed, plain.size() - 1), KtxFormatError);
    EXPECT_THROW((void)gunzipKtx(packed.left(packed.size() / 2), 1 << 20), KtxFormatError);
    QByteArray corrupt = packed;
    corrupt[12] = static_cast<char>(corrupt[12] ^ 0x5A);
    corrupt[13] = static_cast<char>(corrupt[13] ^ 0x5A);
    EXPECT_THROW((void)gunzipKtx(corrupt, 1 << 20), KtxFormatError);
    // A small file of zeros that would expand far beyond the limit stops at the limit.
    const QByteArray bomb = testing_support::gzip(QByteArray(8 << 20, '\0'), 9);
    EXPECT_LT(bomb.size(), 64 << 10);
    EXPECT_THROW((void)gunzipKtx(bomb, 1 << 20), KtxFormatError);
}

class KtxLoaderTest : public ::testing::Test
{
protected:
    QString url(const QString &path) const { return server.url(path).toString(); }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::core::ManualClock clock;
};

TEST_F(KtxLoaderTest, TextureSizeInfoFromMetadataRateAndKnownSizes)
{
    struct Case
    {
        const char *name;
        double rate;
        QSize delivered;
        QHash<QString, double> metadata;
        QSize source;
        QSize texture;
    } cases[] = {
        {"sides floored to multiples of 4", 1, {1442, 810}, {}, {1440, 808}, {1440, 808}},
        {"rate 1 without metadata", 1, {1000, 500}, {}, {1000, 500}, {1000, 500}},
        {"metadata wins over the rate",
         0.6,
         {1000, 500},
         {{"OriginalWidth", 3840}, {"OriginalHeight", 2160}},
         {3840, 2160},
         {1000, 500}},
        {"no known size: rounded", 0.6, {1000, 500}, {}, {1667, 833}, {1000, 500}},
        {"snaps to 3840 x 2160", 0.6, {2304, 1296}, {}, {3840, 2160}, {2304, 1296}},
        {"snaps to 3840 x 2472", 0.6, {2304, 1480}, {}, {3840, 2472}, {2304, 1480}},
        {"one side of metadata is not enough",
         0.6,
         {1000, 500},
         {{"OriginalWidth", 3840}},
         {1667, 833},
         {1000, 500}},
        {"nonsense metadata is not used",
         1,
         {1000, 500},
         {{"OriginalWidth", -5}, {"OriginalHeight", 0}},
         {1000, 500},
         {1000, 500}},
        {"a rate that is not positive counts as 1", -2, {1000, 500}, {}, {1000, 500}, {1000, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ThreeJsKtxLoader loader(network, clock, c.rate);
        const TextureSizeInfo info =
            loader.textureSizeInfo(c.delivered.width(), c.delivered.height(), c.metadata);
        EXPECT_EQ(info.textureSize, c.texture);
        EXPECT_EQ(info.sourceImageSize, c.source);
    }
}

TEST_F(KtxLoaderTest, ParsedTextureCarriesItsUserData)
{
    const ThreeJsKtxLoader loader(network, clock, 0.6);
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "gzip" : "plain");
        const QByteArray file =
            ktxFile({2304, 1296, 1, 1, {pair("OriginalWidth", "4000"), pair("Note", "x")}});
        const auto texture = loader.parse(packed ? testing_support::gzip(file, 9) : file);
        ASSERT_TRUE(texture);
        EXPECT_TRUE(texture->userData.value(QStringLiteral("isKtxTexture")).toBool());
        EXPECT_EQ(texture->userData.value(QStringLiteral("ktxMetadata")).toMap(),
                  (QVariantMap{{QStringLiteral("OriginalWidth"), 4000.0}}));
        EXPECT_EQ(getTextureSizeInfo(*texture),
                  (TextureSizeInfo{QSize(3840, 2160), QSize(2304, 1296)}));
        EXPECT_EQ(texture->container().width, 2304);
    }
}

TEST_F(KtxLoaderTest, FriendlyUrlKeepsTheEndOfThePathOnly)
{
    const QString shortUrl(25, QLatin1Char('s'));
    const QString longUrl = QString(50, QLatin1Char('x')) + QString(30, QLatin1Char('y'));
    EXPECT_EQ(ThreeJsKtxLoader::userFriendlyUrl(shortUrl), shortUrl);
    EXPECT_EQ(ThreeJsKtxLoader::userFriendlyUrl(longUrl), QString(30, QLatin1Char('y')));
    const QString signedUrl =
        QStringLiteral("https://bucket.test/seq/images/frame-0001.ktx?"
                       "X-Amz-Credential=AKIA&X-Amz-Signature=0123456789abcdef");
    EXPECT_EQ(ThreeJsKtxLoader::userFriendlyUrl(signedUrl),
              QStringLiteral("/seq/images/frame-0001.ktx"));
}

TEST_F(KtxLoaderTest, SecondAttemptAfterHalfASecond)
{
    server.enqueue(HttpResponse::text(503, "busy"));
    server.enqueue(HttpResponse::text(200, ktxFile({8, 4, 1}), "application/octet-stream"));
    ThreeJsKtxLoader loader(network, clock, 0.6);
    std::shared_ptr<PoolTexture> texture;
    bool done = false;
    auto run = [](ThreeJsKtxLoader *loader, QString url, std::shared_ptr<PoolTexture> *out,
                  bool *done) -> QCoro::Task<void> {
        auto loading = loader->load(url);
        *out = co_await loading;
        *done = true;
    };
    auto task = run(&loader, url(QStringLiteral("/cam.ktx?sig=1")), &texture, &done);
    ASSERT_TRUE(testing_support::waitUntil([&] { return clock.activeTimerCount() == 1; }));
    EXPECT_EQ(server.requestCount(), 1);
    clock.advance(std::chrono::milliseconds(499));
    testing_support::processEvents();
    EXPECT_EQ(server.requestCount(), 1);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
    EXPECT_EQ(server.requestCount(), 2);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->userData.value(QStringLiteral("isKtxTexture")).toBool());
}

TEST_F(KtxLoaderTest, FailuresByKind)
{
    const QString longPath =
        QStringLiteral("/frames/0001/camera_front_left/image.ktx.gz?token=abc");
    struct Case
    {
        const char *name;
        QString url;
        std::vector<HttpResponse> answers;
        int requests;
        QString error;
    } cases[] = {
        {"two failed downloads",
         url(longPath),
         {HttpResponse::text(404, "no"), HttpResponse::text(500, "no")},
         2,
         QStringLiteral("KTX texture failed to load after 2 attempt(s): ") +
             QUrl(url(longPath)).path().right(30)},
        {"empty bodies count as failed downloads",
         url(QStringLiteral("/e.ktx?a")),
         {HttpResponse::text(200, ""), HttpResponse::text(200, "")},
         2,
         QStringLiteral("KTX texture failed to load after 2 attempt(s): ") +
             ThreeJsKtxLoader::userFriendlyUrl(url(QStringLiteral("/e.ktx?a")))},
        {"an unreadable file is not downloaded again",
         url(QStringLiteral("/junk.ktx?a")),
         {HttpResponse::text(200, "<html>sign in</html>")},
         1,
         QStringLiteral("truncated")},
        {"only http(s)",
         QStringLiteral("file:///etc/passwd.ktx?x"),
         {},
         0,
         QStringLiteral("http(s)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        for (const HttpResponse &answer : c.answers) {
            server.enqueue(answer);
        }
        ThreeJsKtxLoader loader(network, clock, 0.6);
        std::optional<QString> error;
        bool networkFailure = false;
        bool done = false;
        auto run = [](ThreeJsKtxLoader *loader, QString url, std::optional<QString> *error,
                      bool *network, bool *done) -> QCoro::Task<void> {
            try {
                auto loading = loader->load(url);
                co_await loading;
            } catch (const kestrum::common::KtxNetworkException &e) {
                *network = true;
                *error = QString::fromUtf8(e.what());
            } catch (const std::exception &e) {
                *error = QString::fromUtf8(e.what());
            }
            *done = true;
        };
        auto task = run(&loader, c.url, &error, &networkFailure, &done);
        // Let the retry pause run out whenever it is waiting.
        ASSERT_TRUE(testing_support::waitUntil([&] {
            if (clock.activeTimerCount() > 0) {
                clock.advance(std::chrono::milliseconds(500));
            }
            return done;
        }));
        EXPECT_EQ(server.requestCount(), c.requests);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->contains(c.error)) << error->toStdString();
        EXPECT_EQ(networkFailure, c.requests == 2);
    }
}

TEST_F(KtxLoaderTest, PoolLoadsKtxAddressesThroughTheLoader)
{
    server.route("GET", "/frames/cam.KTX",
                 HttpResponse::text(200, testing_support::gzip(ktxFile({2304, 1296, 1}), 9),
                                    "application/octet-stream"));
    SharedTexturePool pool(clock, ThreeJsKtxLoader::forPool(network, clock));
    const QString address = url(QStringLiteral("/frames/cam.KTX?v=2"));
    auto future = pool.retain(QVariant(QVariantMap{{QStringLiteral("url"), address}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return future.isFinished(); }));
    const auto texture = std::dynamic_pointer_cast<KtxPoolTexture>(future.result());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->userData.value(QStringLiteral("imageUrl")).toString(), address);
    // The pool's rate of 0.6 places the delivered 2304 x 1296 at 3840 x 2160.
    EXPECT_EQ(getTextureSizeInfo(*texture),
              (TextureSizeInfo{QSize(3840, 2160), QSize(2304, 1296)}));
    EXPECT_EQ(pool.referenceCount(TextureKey{address, {}}), 1);
}

} // namespace
} // namespace halvane
