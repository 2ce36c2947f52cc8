// The saved ground-surface file: its exact bytes, reading back what was written, and refusing
// malformed, truncated or foreign input.

#include "halvane/datasets/sequences/data/ground_klg.h"

#include "kestrum_common/ground/ground_surface.h"
#include "testing/gzip_data.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

using kestrum::common::GroundSurface;
namespace ground_klg = halvane::sequences::ground_klg;

constexpr float groundFileNan = std::numeric_limits<float>::quiet_NaN();

// 3 x 2 cells, stamp "abc", support counts: the file body written by hand.
const char *const groundFileGoldenHex =
    "4b4c473101000200030061626303000000020000000000c03f000010c00000003f000000000000803f0000c0"
    "7f0000c0bf000020400000c07f0000000001000000020000000300000004000000ffffffff";

GroundSurface groundFileSample(bool withSupport = true)
{
    auto heights = std::make_shared<const GroundSurface::Heights>(
        GroundSurface::Heights{0.0f, 1.0f, groundFileNan, -1.5f, 2.5f, groundFileNan});
    auto support = withSupport ? std::make_shared<const GroundSurface::SupportCounts>(
                                     GroundSurface::SupportCounts{0, 1, 2, 3, 4, 0xFFFFFFFFu})
                               : nullptr;
    return GroundSurface(3, 2, 1.5, -2.25, 0.5, heights, support);
}

QByteArray groundFileGolden()
{
    return QByteArray::fromHex(groundFileGoldenHex);
}

void expectSameHeights(const GroundSurface::Heights &actual, const GroundSurface::Heights &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "cell " << i;
        else
            EXPECT_EQ(actual[i], expected[i]) << "cell " << i;
    }
}

TEST(GroundSurfaceFile, WritesTheGoldenBodyAsOneGzipMember)
{
    const QByteArray file = ground_klg::encode(groundFileSample(), QStringLiteral("abc"));
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(file[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(file[1]), 0x8B);
    const auto body = ground_klg::maybeGunzip(file);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toHex(), groundFileGolden().toHex());
}

TEST(GroundSurfaceFile, ReadsBackWhatWasWritten)
{
    const GroundSurface original(
        2, 1, 0.1, 1e-9, 0.3,
        std::make_shared<const GroundSurface::Heights>(GroundSurface::Heights{groundFileNan, 4.0f}),
        std::make_shared<const GroundSurface::SupportCounts>(GroundSurface::SupportCounts{7, 0}));
    const auto decoded = ground_klg::decode(ground_klg::encode(original, QStringLiteral("ünï")));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->calibrationStamp, QStringLiteral("ünï"));
    const GroundSurface &surface = *decoded->surface;
    EXPECT_EQ(surface.cols(), 2);
    EXPECT_EQ(surface.rows(), 1);
    EXPECT_EQ(surface.originX(), static_cast<double>(0.1f));
    EXPECT_EQ(surface.originY(), static_cast<double>(1e-9f));
    EXPECT_EQ(surface.cellSize(), static_cast<double>(0.3f));
    expectSameHeights(*surface.heights(), *original.heights());
    ASSERT_TRUE(surface.supportCounts());
    EXPECT_EQ(*surface.supportCounts(), *original.supportCounts());
}

// Bodies of several megabytes are deflated in blocks on several threads; the file is still
// one gzip member whose checksum and size any reader checks.
TEST(GroundSurfaceFile, LargeSurfacesReadBackWholeAcrossCompressionBlocks)
{
    const int cols = 700;
    const int rows = 600;
    auto heights = std::make_shared<GroundSurface::Heights>(std::size_t(cols) * rows);
    auto support = std::make_shared<GroundSurface::SupportCounts>(heights->size());
    for (std::size_t cell = 0; cell < heights->size(); ++cell) {
        (*heights)[cell] = cell % 97 == 0 ? groundFileNan : static_cast<float>(cell % 1013) * 0.01f;
        (*support)[cell] = static_cast<std::uint32_t>(cell % 31);
    }
    const GroundSurface original(cols, rows, -5.0, 5.0, 0.2, heights, support);
    const QByteArray file = ground_klg::encode(original, QStringLiteral("811c9dc5"));
    const auto body = ground_klg::maybeGunzip(file);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), 30 + 8 + 8 * static_cast<qsizetype>(heights->size()));
    const auto decoded = ground_klg::decode(file);
    ASSERT_TRUE(decoded);
    expectSameHeights(*decoded->surface->heights(), *heights);
    EXPECT_EQ(*decoded->surface->supportCounts(), *support);

    // A changed byte in the middle of the stream fails the checksum.
    QByteArray damaged = file;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
    EXPECT_FALSE(ground_klg::decode(damaged));
}

TEST(GroundSurfaceFile, ReadsTheGoldenBodyCompressedOrNot)
{
    for (const QByteArray &input :
         {groundFileGolden(), testing_support::gzip(groundFileGolden(), 9)}) {
        const auto decoded = ground_klg::decode(input);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->calibrationStamp, QStringLiteral("abc"));
        expectSameHeights(*decoded->surface->heights(), *groundFileSample().heights());
        ASSERT_TRUE(decoded->surface->supportCounts());
        EXPECT_EQ(*decoded->surface->supportCounts(), *groundFileSample().supportCounts());
    }
}

TEST(GroundSurfaceFile, LeavesOutSupportThatDoesNotMatchTheHeights)
{
    const auto shortSupport =
        std::make_shared<const GroundSurface::SupportCounts>(GroundSurface::SupportCounts{1, 2});
    const GroundSurface mismatched(3, 2, 1.5, -2.25, 0.5, groundFileSample().heights(),
                                   shortSupport);
    for (const GroundSurface *surface : {&mismatched}) {
        const auto body = ground_klg::maybeGunzip(ground_klg::encode(*surface, QString()));
        ASSERT_TRUE(body);
        EXPECT_EQ(body->size(), 30 + 4 * 6);
        EXPECT_EQ(body->mid(6, 2).toHex(), "0000"); // no flags
    }
    const auto body =
        ground_klg::maybeGunzip(ground_klg::encode(groundFileSample(false), QString()));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->mid(6, 4).toHex(), "00000000");
    const auto decoded = ground_klg::decode(*body);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->calibrationStamp.isEmpty());
    EXPECT_FALSE(decoded->surface->supportCounts());
}

TEST(GroundSurfaceFile, AnnouncedSupportWithoutItsBytesReadsAsNone)
{
    const QByteArray heightsOnly = groundFileGolden().left(30 + 3 + 4 * 6);
    const auto decoded = ground_klg::decode(heightsOnly);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->surface->supportCounts());
    expectSameHeights(*decoded->surface->heights(), *groundFileSample().heights());
}

TEST(GroundSurfaceFile, StampLengthLimitCountsUtf8Bytes)
{
    EXPECT_NO_THROW((void)ground_klg::encode(groundFileSample(), QString(65535, QLatin1Char('a'))));
    try {
        // 32768 two-byte characters: under the limit in characters, over it in bytes.
        (void)ground_klg::encode(groundFileSample(), QString(32768, QChar(0x00E9)));
        FAIL() << "a 65536-byte stamp was written";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "calibrationStamp too long (65536 bytes, max 65535)");
    }
}

TEST(GroundSurfaceFile, RefusesToWriteASurfaceItCouldNotReadBack)
{
    const GroundSurface tooFewHeights(3, 2, 0, 0, 1,
                                      std::make_shared<const GroundSurface::Heights>(5, 1.0f));
    EXPECT_THROW((void)ground_klg::encode(tooFewHeights, QString()), std::invalid_argument);
}

QByteArray groundFileWithInt32At(int offset, std::int32_t value)
{
    QByteArray body = groundFileGolden();
    std::memcpy(body.data() + offset, &value, sizeof(value));
    return body;
}

TEST(GroundSurfaceFile, MalformedInputGivesNothing)
{
    QByteArray version2 = groundFileGolden();
    version2[4] = 2;
    QByteArray foreignMagic = groundFileGolden();
    foreignMagic[3] = '2';
    QByteArray stampPastEnd = groundFileGolden().left(12);
    QByteArray badUtf8 = groundFileGolden();
    badUtf8[10] = static_cast<char>(0xC3); // a lead byte followed by 'b'
    QByteArray corruptGzip = ground_klg::encode(groundFileSample(), QStringLiteral("abc"));
    corruptGzip.truncate(corruptGzip.size() / 2);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"9 bytes", groundFileGolden().left(9)},
        {"version 2", version2},
        {"foreign magic", foreignMagic},
        {"stamp past the end", stampPastEnd},
        {"malformed utf-8 stamp", badUtf8},
        {"grid header cut", groundFileGolden().left(30 + 3 - 1)},
        {"columns 0", groundFileWithInt32At(13, 0)},
        {"rows negative", groundFileWithInt32At(17, -2)},
        {"three heights missing", groundFileGolden().left(30 + 3 + 4 * 3)},
        {"huge grid claimed", groundFileWithInt32At(13, std::numeric_limits<std::int32_t>::max())},
        {"truncated gzip", corruptGzip},
    };
    for (const auto &entry : cases)
        EXPECT_FALSE(ground_klg::decode(entry.bytes)) << entry.name;
}

// Zeros deflated chunk by chunk, so the test never holds the inflated body itself.
QByteArray groundFileZerosGzip(std::int64_t size)
{
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    const QByteArray chunk(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (std::int64_t left = size; left > 0 || stream.avail_in > 0;) {
        const bool last = left <= chunk.size();
        if (stream.avail_in == 0) {
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
            stream.avail_in = static_cast<uInt>(std::min<std::int64_t>(left, chunk.size()));
            left -= stream.avail_in;
        }
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof(buffer);
            deflate(&stream, last && left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

TEST(GroundSurfaceFile, RefusesBodiesInflatingBeyondTheCap)
{
    const QByteArray bomb = groundFileZerosGzip(ground_klg::maxInflatedBytes + 1);
    ASSERT_LT(bomb.size(), 4 * 1024 * 1024);
    EXPECT_FALSE(ground_klg::maybeGunzip(bomb));
    EXPECT_FALSE(ground_klg::decode(bomb));
}

} // namespace
