#include "kestrum_binary/kestrum_binary_stream_decoder.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_binary/kestrum_binary_metadata.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "binary_test_vectors.h"

#include <QBuffer>

#include "testing/test_helpers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrum::binary;
using kestrum::binary::test::containerBytes;

namespace {

QByteArray decodeInChunks(const QByteArray &body, const QList<qsizetype> &cuts,
                          KestrumBinaryExtension kind, KestrumBinaryType type,
                          KestrumBinaryStreamDecoder **out = nullptr)
{
    KestrumBinaryStreamDecoder decoder(kind, type, "f");
    qsizetype offset = 0;
    for (const qsizetype cut : cuts) {
        decoder.feed(body.constData() + offset, cut - offset);
        offset = cut;
    }
    decoder.feed(body.constData() + offset, body.size() - offset);
    EXPECT_TRUE(decoder.finish());
    const auto &array = decoder.array();
    if (!array)
        return "<no array>";
    return QByteArray(reinterpret_cast<const char *>(array->data()), array->byteLength());
}

QString decoderError(KestrumBinaryStreamDecoder &decoder)
{
    try {
        std::rethrow_exception(decoder.error());
    } catch (const KestrumBinaryError &error) {
        return error.message();
    } catch (const StateError &error) {
        return error.message();
    } catch (...) {
        return "<other>";
    }
}

} // namespace

TEST(KestrumBinaryStreamDecoder, EveryChunkingDecodesTheSameArray)
{
    const QByteArray metadata = R"({"_total_points":10,"name":"Ünïcödé"})";
    const QByteArray body = containerBytes(1, metadata, test::tenPointHalfFloatPayload() + "\x55");
    const QByteArray whole =
        decodeInChunks(body, {}, KestrumBinaryExtension::klp, KestrumBinaryType::float16LikeArray);
    ASSERT_EQ(whole, test::tenPointHalfFloatPayload());

    QList<qsizetype> everyByte;
    for (qsizetype i = 1; i < body.size(); ++i)
        everyByte.append(i);
    const qsizetype payloadStart = 5 + metadata.size();
    struct Case
    {
        const char *name;
        QList<qsizetype> cuts;
    } cases[] = {
        {"1 byte", everyByte},
        {"inside the header", {1, 3}},
        {"inside the metadata", {7, 20, payloadStart - 1}},
        {"header and metadata, then payload byte by byte", {}},
        {"odd payload chunks",
         {payloadStart + 1, payloadStart + 4, payloadStart + 7, payloadStart + 33}},
    };
    for (qsizetype i = payloadStart + 1; i < body.size(); ++i)
        cases[3].cuts.append(i);
    cases[3].cuts.prepend(payloadStart);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeInChunks(body, c.cuts, KestrumBinaryExtension::klp,
                                 KestrumBinaryType::float16LikeArray),
                  whole);
    }
    for (const auto type : {KestrumBinaryType::float32Array, KestrumBinaryType::float64Array}) {
        SCOPED_TRACE(static_cast<int>(type));
        const QByteArray wide = containerBytes(1, R"({"_total_points":3})",
                                               QByteArray(3 * 3 * elementSize(type), '\x3c'));
        QList<qsizetype> cuts;
        for (qsizetype i = 1; i < wide.size(); i += 3)
            cuts.append(i);
        EXPECT_EQ(decodeInChunks(wide, cuts, KestrumBinaryExtension::klp, type),
                  decodeInChunks(wide, {}, KestrumBinaryExtension::klp, type));
    }
}

TEST(KestrumBinaryStreamDecoder, ReadsFromADeviceLikeFromChunks)
{
    const QByteArray body = containerBytes(2, R"({"_total_points":5,"_format_version":2})",
                                           QByteArray(15, '\x09') + "extra");
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    KestrumBinaryStreamDecoder decoder(KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array,
                                       "f");
    EXPECT_TRUE(decoder.readFrom(buffer));
    EXPECT_TRUE(decoder.finish());
    ASSERT_TRUE(decoder.array());
    EXPECT_EQ(decoder.array()->length(), 15);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(decoder.array()->data()), 15),
              QByteArray(15, '\x09'));
    EXPECT_EQ(decoder.payloadBytesReceived(), 20);
}

TEST(KestrumBinaryStreamDecoder, FailsCleanly)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QString message;
        bool metadataComplete;
    } cases[] = {
        {"gzip bytes", QByteArray("\x1f\x8b\x08\x00", 4),
         "Not supported file version \"31\" in \"f\"", false},
        {"ends inside the header", QByteArray("\x01\x02", 2),
         "Body of \"f\" ended before its header and metadata were complete", false},
        {"ends inside the metadata", containerBytes(1, "{\"_total_points\":1}", {}).left(10),
         "Body of \"f\" ended before its header and metadata were complete", false},
        {"one point too many", containerBytes(1, "{\"_total_points\":200000001}", {}),
         "Frame exceeds max point count (200000001 > 200000000)", true},
        {"no point count", containerBytes(1, "{}", "abc"),
         "Missing \"_total_points\" in metadata of \"f\"", true},
        {"empty metadata", containerBytes(1, {}, "abc"),
         "Missing \"_total_points\" in metadata of \"f\"", true},
        {"count as text", containerBytes(1, "{\"_total_points\":\"3\"}", "abc"),
         "Invalid \"_total_points\" in metadata: \"3\"", true},
        {"not an object", containerBytes(1, "[]", "abc"), "Invalid metadata: not a JSON object",
         false},
        {"metadata nested 100,000 levels",
         containerBytes(1, testing_support::deeplyNestedJsonObject(100'000), "abc"),
         "Invalid metadata: JSON nested more than 512 levels deep", false},
        {"metadata declared too large", QByteArray("\x01\x00\x00\x00\x10", 5) + "{}",
         "Metadata of \"f\" too large: 268435456 bytes", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KestrumBinaryStreamDecoder decoder(KestrumBinaryExtension::klp,
                                           KestrumBinaryType::float16LikeArray, "f");
        decoder.feed(c.body.constData(), c.body.size());
        EXPECT_FALSE(decoder.finish());
        EXPECT_EQ(decoderError(decoder), c.message);
        EXPECT_EQ(static_cast<bool>(decoder.metadata()), c.metadataComplete);
        EXPECT_FALSE(decoder.array());
    }
}

TEST(KestrumBinaryStreamDecoder, AcceptsTheLargestPointCountWithoutTouchingItsPages)
{
    const QByteArray body = containerBytes(1, "{\"_total_points\":200000000}", "\x01\x02");
    KestrumBinaryStreamDecoder decoder(KestrumBinaryExtension::kli, KestrumBinaryType::uint8Array,
                                       "f");
    EXPECT_TRUE(decoder.feed(body.constData(), body.size()));
    EXPECT_TRUE(decoder.finish());
    ASSERT_TRUE(decoder.array());
    EXPECT_EQ(decoder.array()->length(), 200000000);
}

TEST(KestrumBinaryArrayLimit, AHeaderDeclaringMoreThanTheLimitFailsOnBothPathsWithTheSizes)
{
    ASSERT_EQ(maxContainerArrayBytes(), qint64(1) << 30);
    struct Case
    {
        const char *name;
        QByteArray metadata;
        KestrumBinaryExtension kind;
        KestrumBinaryType type;
        QString message;
    };
    const Case cases[] = {
        {"float points", R"({"_total_points":200000000})", KestrumBinaryExtension::klp,
         KestrumBinaryType::float32Array,
         "Frame array too large: 200000000 points need 2400000000 bytes, more than the limit "
         "of 1073741824 bytes"},
        {"version-2 double points", R"({"_total_points":200000000,"_format_version":2})",
         KestrumBinaryExtension::klp, KestrumBinaryType::float64Array,
         "Frame array too large: 200000000 points need 14400000000 bytes, more than the limit "
         "of 1073741824 bytes"},
        {"just over the limit", R"({"_total_points":178956971})", KestrumBinaryExtension::klp,
         KestrumBinaryType::float16LikeArray,
         "Frame array too large: 178956971 points need 1073741826 bytes, more than the limit "
         "of 1073741824 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A 35-byte file: the header, the metadata and a few payload bytes.
        const QByteArray body = containerBytes(1, c.metadata, "abc");
        QString fromBytesError;
        try {
            (void)KestrumBinary::fromBytes(body, c.kind, c.type);
        } catch (const KestrumBinaryError &error) {
            fromBytesError = error.message();
        } catch (const StateError &error) {
            fromBytesError = error.message();
        }
        KestrumBinaryStreamDecoder decoder(c.kind, c.type, "f");
        decoder.feed(body.constData(), body.size());
        EXPECT_FALSE(decoder.finish());
        EXPECT_FALSE(decoder.array());
        EXPECT_EQ(decoderError(decoder), fromBytesError);
        EXPECT_EQ(fromBytesError, c.message);
    }
}

TEST(KestrumBinaryArrayLimit, AnArrayAtTheLimitIsSizedAndZeroFilled)
{
    // 178956970 points of three half floats: 1073741820 bytes, just under the limit. The
    // short payload fills the start; the rest stays zero.
    const QByteArray body = containerBytes(1, R"({"_total_points":178956970})", "abc");
    const auto bin = KestrumBinary::fromBytes(body, KestrumBinaryExtension::klp,
                                              KestrumBinaryType::float16LikeArray);
    const auto array = bin->byteArray().result();
    ASSERT_EQ(array->byteLength(), 1073741820);
    EXPECT_EQ(array->as<std::uint16_t>()[0], 'a' | ('b' << 8));
    EXPECT_EQ(array->as<std::uint16_t>()[1], 0);
}
