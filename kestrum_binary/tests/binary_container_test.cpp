#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "binary_test_vectors.h"
#include "testing/gzip_data.h"

#include <QCoroFuture>
#include <QCoroTask>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

using namespace kestrum::binary;
using kestrum::binary::test::containerBytes;
using kestrum::binary::test::littleEndian16;
using Json = nlohmann::ordered_json;

namespace {

Json metadataOf(const std::shared_ptr<KestrumBinary> &bin)
{
    return *bin->metadata().result();
}

QByteArray arrayBytes(const std::shared_ptr<KestrumBinary> &bin)
{
    const auto array = bin->byteArray().result();
    return QByteArray(reinterpret_cast<const char *>(array->data()), array->byteLength());
}

// Consumes a written container's stream to the end.
QList<QByteArray> drain(const std::shared_ptr<KestrumBinary> &bin,
                        std::exception_ptr *error = nullptr)
{
    QList<QByteArray> chunks;
    bool done = false;
    QObject context;
    bin->stream().listen(&context, {[&](const QByteArray &chunk) { chunks.append(chunk); },
                                    [&](std::exception_ptr e) {
                                        if (error)
                                            *error = e;
                                    },
                                    [&] { done = true; }});
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return chunks;
}

QString errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const KestrumBinaryError &error) {
        return error.message();
    } catch (const StateError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(KestrumBinaryFromBytes, RejectsMalformedFilesWithExactMessages)
{
    const QByteArray headerOnly = containerBytes(1, "{\"_total_points\":1}", {});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"four bytes", QByteArray("\x01\x00\x00\x00", 4),
         "File too small to be a valid Kestrum Binary file"},
        {"empty", QByteArray(), "File too small to be a valid Kestrum Binary file"},
        {"version 3", containerBytes(3, "{}", {}), "Unsupported file version: 3"},
        {"version 0", containerBytes(0, "{}", {}), "Unsupported file version: 0"},
        {"raw gzip body", testing_support::gzip(headerOnly), "Unsupported file version: 31"},
        {"L + 4 bytes", headerOnly.left(headerOnly.size() - 1),
         "File truncated: expected at least 24 bytes for header and metadata"},
        {"huge declared metadata", QByteArray("\x01\xff\xff\xff\xff", 5),
         "File truncated: expected at least 4294967300 bytes for header and metadata"},
        {"too many points", containerBytes(1, "{\"_total_points\":200000001}", {}),
         "Frame exceeds max point count (200000001 > 200000000)"},
        {"negative points", containerBytes(1, "{\"_total_points\":-1}", {}),
         "Invalid \"_total_points\" in metadata: -1"},
        {"fractional points", containerBytes(1, "{\"_total_points\":2.5}", {}),
         "Invalid \"_total_points\" in metadata: 2.5"},
        {"text points", containerBytes(1, "{\"_total_points\":\"10\"}", {}),
         "Invalid \"_total_points\" in metadata: \"10\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorText([&] {
                      (void)KestrumBinary::fromBytes(c.bytes, KestrumBinaryExtension::klp,
                                                     KestrumBinaryType::float16LikeArray);
                  }),
                  c.message);
    }
}

TEST(KestrumBinaryFromBytes, RejectsMetadataThatIsNotAnObject)
{
    for (const QByteArray &metadata :
         {QByteArray("[1,2]"), QByteArray("7"), QByteArray("{\"a\":"), QByteArray("\xff\xfe")}) {
        SCOPED_TRACE(metadata.toStdString());
        const QString message = errorText([&] {
            (void)KestrumBinary::fromBytes(containerBytes(1, metadata, {}),
                                           KestrumBinaryExtension::kli,
                                           KestrumBinaryType::uint8Array);
        });
        EXPECT_TRUE(message.startsWith("Invalid metadata")) << message.toStdString();
    }
}

TEST(KestrumBinaryFromBytes, FiveByteFileGivesEmptyMetadataAndArray)
{
    const auto bin =
        KestrumBinary::fromBytes(QByteArray("\x01\x00\x00\x00\x00", 5), KestrumBinaryExtension::kli,
                                 KestrumBinaryType::uint8Array);
    EXPECT_EQ(metadataOf(bin), Json::object());
    EXPECT_EQ(bin->byteArray().result()->length(), 0);
    EXPECT_EQ(bin->metadataSize(), 0);
}

TEST(KestrumBinaryFromBytes, ReadsHalfFloatPointsBitExactly)
{
    const QByteArray payload = test::tenPointHalfFloatPayload();
    const auto bin =
        KestrumBinary::fromBytes(containerBytes(1, "{\"_total_points\":10}", payload),
                                 KestrumBinaryExtension::klp, KestrumBinaryType::float16LikeArray);
    const auto array = bin->byteArray().result();
    ASSERT_EQ(array->length(), 30);
    EXPECT_EQ(array->as<std::uint16_t>()[0], 0x0001);
    EXPECT_EQ(array->as<std::uint16_t>()[1], 0x7BFF);
    EXPECT_EQ(array->as<std::uint16_t>()[2], 0xFBFF);
    EXPECT_EQ(array->as<std::uint16_t>()[3], 0x8000);
    EXPECT_EQ(arrayBytes(bin), payload);
}

TEST(KestrumBinaryFromBytes, SizesArraysFromThePayloadOrTheDeclaredCount)
{
    const QByteArray payload61 = test::tenPointHalfFloatPayload() + QByteArray(1, '\x7f');
    struct Case
    {
        const char *name;
        QByteArray file;
        KestrumBinaryExtension kind;
        KestrumBinaryType type;
        qint64 length;
    } cases[] = {
        {"klp without count, odd byte dropped", containerBytes(1, "{}", payload61),
         KestrumBinaryExtension::klp, KestrumBinaryType::float16LikeArray, 30},
        {"declared count larger than payload",
         containerBytes(1, "{\"_total_points\":20}", payload61), KestrumBinaryExtension::klp,
         KestrumBinaryType::float16LikeArray, 60},
        {"declared count smaller than payload",
         containerBytes(1, "{\"_total_points\":2}", payload61), KestrumBinaryExtension::klp,
         KestrumBinaryType::float16LikeArray, 6},
        {"v2 labels of 4 points",
         containerBytes(2, "{\"_total_points\":4,\"_format_version\":2}", QByteArray(12, 1)),
         KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array, 12},
        {"v2 without count still tripled",
         containerBytes(2, "{\"_format_version\":2}", QByteArray(12, 1)),
         KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array, 36},
        {"float64 intensities", containerBytes(1, "{}", QByteArray(17, 0)),
         KestrumBinaryExtension::kli, KestrumBinaryType::float64Array, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto bin = KestrumBinary::fromBytes(c.file, c.kind, c.type);
        EXPECT_EQ(bin->byteArray().result()->length(), c.length);
    }
    // Elements beyond the payload stay zero.
    const auto bin =
        KestrumBinary::fromBytes(containerBytes(1, "{\"_total_points\":20}", payload61),
                                 KestrumBinaryExtension::klp, KestrumBinaryType::float16LikeArray);
    const auto elements = bin->byteArray().result()->as<std::uint16_t>();
    EXPECT_EQ(elements[29], 0x8001);
    EXPECT_EQ(elements[30], 0);
    EXPECT_EQ(elements[59], 0);
}

TEST(KestrumBinaryV2Labels, SplitsInterleavedPayload)
{
    auto bytes = TypedArray::create(KestrumBinaryType::uint8Array, 3);
    std::memcpy(bytes->data(), "\x07\x34\x12", 3);
    const auto [categories, ids] = KestrumBinary::parseV2InterleavedData(*bytes, 1);
    EXPECT_EQ(categories->as<std::uint8_t>()[0], 7);
    EXPECT_EQ(ids->as<std::uint16_t>()[0], 0x1234);
    EXPECT_EQ(errorText([&] { (void)KestrumBinary::parseV2InterleavedData(*bytes, 2); }),
              "V2 interleaved data too short: expected 6 bytes, got 3");
}

TEST(KestrumBinaryV2Labels, RejectsArraysOfDifferentLength)
{
    const auto categories = TypedArray::create(KestrumBinaryType::uint8Array, 3);
    const auto ids = TypedArray::create(KestrumBinaryType::uint16Array, 2);
    EXPECT_EQ(errorText([&] {
                  (void)KestrumBinary::createV2Labels({}, Json::object(), *categories, *ids);
              }),
              "Categories and instance IDs must have the same length: 3 vs 2");
}

TEST(KestrumBinaryV2Labels, ReadsIndependentV2FileWithInstanceMap)
{
    const QByteArray metadata =
        R"({"_total_points":2,"_format_version":2,"instance_map":{"1":"car-a","7":"Fußgänger"}})";
    const QByteArray file = containerBytes(2, metadata, QByteArray("\x03\x01\x00\x05\x07\x01", 6));
    const auto bin =
        KestrumBinary::fromBytes(file, KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array);
    EXPECT_EQ(metadataOf(bin)["instance_map"]["7"], "Fußgänger");
    const auto [categories, ids] =
        KestrumBinary::parseV2InterleavedData(*bin->byteArray().result(), 2);
    EXPECT_EQ(categories->as<std::uint8_t>()[1], 5);
    EXPECT_EQ(ids->as<std::uint16_t>()[1], 0x0107);
}

TEST(KestrumBinaryWriter, WritesHeaderThenPayloadSlices)
{
    struct Case
    {
        const char *name;
        qint64 payload;
        QList<qsizetype> payloadSlices;
    } cases[] = {
        {"1000 bytes", 1000, {1000}},
        {"25000 bytes", 25000, {10240, 10240, 4520}},
        {"exactly one slice", 10240, {10240}},
        {"empty", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto array = TypedArray::create(KestrumBinaryType::uint8Array, c.payload);
        for (qint64 i = 0; i < c.payload; ++i)
            reinterpret_cast<std::uint8_t *>(array->data())[i] = static_cast<std::uint8_t>(i * 7);
        const auto bin = KestrumBinary::create(array, Json::object());
        EXPECT_EQ(metadataOf(bin)["_total_points"], c.payload);
        const QList<QByteArray> chunks = drain(bin);
        ASSERT_EQ(chunks.size(), c.payloadSlices.size() + 1);
        const QByteArray expectedMetadata =
            "{\"_total_points\":" + QByteArray::number(c.payload) + "}";
        EXPECT_EQ(chunks[0], containerBytes(1, expectedMetadata, {}));
        EXPECT_EQ(bin->metadataSize(), expectedMetadata.size());
        for (int i = 0; i < c.payloadSlices.size(); ++i)
            EXPECT_EQ(chunks[i + 1].size(), c.payloadSlices[i]);
        EXPECT_EQ(QCoro::waitFor(bin->size()), expectedMetadata.size() + c.payload + 5);
    }
}

TEST(KestrumBinaryWriter, RoundTripsIndependentVectorsByContent)
{
    const QByteArray halfPayload = test::tenPointHalfFloatPayload();
    const QByteArray utf8Metadata =
        R"({"_total_points":10,"sensor":"Čidlo ☃ 雷达","pose":[1.5,-2,0.25]})";
    struct Case
    {
        const char *name;
        QByteArray file;
        KestrumBinaryExtension kind;
        KestrumBinaryType type;
    } cases[] = {
        {"klp v1", containerBytes(1, utf8Metadata, halfPayload), KestrumBinaryExtension::klp,
         KestrumBinaryType::float16LikeArray},
        {"kli",
         containerBytes(1, R"({"_total_points":4,"_min_intensity":0,"_max_intensity":255})",
                        QByteArray("\x00\x10\x80\xff", 4)),
         KestrumBinaryExtension::kli, KestrumBinaryType::uint8Array},
        {"kll v1", containerBytes(1, R"({"_total_points":3})", "\x01\x02\x03"),
         KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array},
        {"kll v2",
         containerBytes(2, R"({"_total_points":2,"_format_version":2,"instance_map":{"1":"a"}})",
                        QByteArray("\x03\x01\x00\x05\x07\x01", 6)),
         KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = KestrumBinary::fromBytes(c.file, c.kind, c.type);
        const auto written =
            KestrumBinary::create(parsed->byteArray().result(), metadataOf(parsed));
        QByteArray bytes;
        for (const QByteArray &chunk : drain(written))
            bytes += chunk;
        EXPECT_EQ(bytes, c.file);
        const auto reparsed = KestrumBinary::fromBytes(bytes, c.kind, c.type);
        EXPECT_EQ(metadataOf(reparsed), metadataOf(parsed));
        EXPECT_EQ(arrayBytes(reparsed), arrayBytes(parsed));
    }
}

TEST(KestrumBinaryWriter, V2LabelsRoundTripThroughTheWriter)
{
    auto categories = TypedArray::create(KestrumBinaryType::uint8Array, 4);
    auto ids = TypedArray::create(KestrumBinaryType::uint16Array, 4);
    for (int i = 0; i < 4; ++i) {
        categories->as<std::uint8_t>()[i] = static_cast<std::uint8_t>(10 + i);
        ids->as<std::uint16_t>()[i] = static_cast<std::uint16_t>(0x0101 * i);
    }
    const auto bin = KestrumBinary::createV2Labels({{"1", "bus"}, {"7", "Straßenbahn"}},
                                                   Json{{"_total_points", 99}, {"keep", true}},
                                                   *categories, *ids);
    QByteArray bytes;
    for (const QByteArray &chunk : drain(bin))
        bytes += chunk;
    EXPECT_EQ(bytes[0], 2);
    const auto parsed =
        KestrumBinary::fromBytes(bytes, KestrumBinaryExtension::kll, KestrumBinaryType::uint8Array);
    const Json metadata = metadataOf(parsed);
    EXPECT_EQ(metadata["_total_points"], 4);
    EXPECT_EQ(metadata["keep"], true);
    EXPECT_EQ(metadata["instance_map"]["7"], "Straßenbahn");
    const auto array = parsed->byteArray().result();
    ASSERT_EQ(array->length(), 12);
    const auto [outCategories, outIds] = KestrumBinary::parseV2InterleavedData(*array, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outCategories->as<std::uint8_t>()[i], 10 + i);
        EXPECT_EQ(outIds->as<std::uint16_t>()[i], 0x0101 * i);
    }
}

TEST(KestrumBinaryWriter, StreamCanBeConsumedOnce)
{
    const auto bin =
        KestrumBinary::create(TypedArray::create(KestrumBinaryType::uint8Array, 1), Json::object());
    drain(bin);
    QObject context;
    EXPECT_THROW(bin->stream().listen(&context, {}), std::logic_error);
    EXPECT_EQ(bin->byteArray().result()->length(), 1);
}

TEST(KestrumBinaryExtension, FindsTheFileKindOfAnAddress)
{
    struct Case
    {
        const char *address;
        std::optional<KestrumBinaryExtension> kind;
    } cases[] = {
        {"https://s.example/a/frame.kll.gz", KestrumBinaryExtension::kll},
        {"https://s.example/a/frame.klp?X-Sig=1", KestrumBinaryExtension::klp},
        {"https://s.example/proxy.bin?url=https%3A%2F%2Fs.example%2Fb%2Fframe.klp",
         KestrumBinaryExtension::klp},
        {"https://s.example/a/frame.kli", KestrumBinaryExtension::kli},
        {"https://s.example/a/frame.klc", KestrumBinaryExtension::klc},
        {"https://s.example/a/frame.json", std::nullopt},
        {"https://s.example/a/frame", std::nullopt},
        {"https://s.example/a.klp/frame", std::nullopt},
        {"https://s.example/a/frame.gz", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        if (c.kind) {
            EXPECT_EQ(extensionFromUri(QUrl(c.address)), *c.kind);
        } else {
            EXPECT_EQ(errorText([&] { (void)extensionFromUri(QUrl(c.address)); }),
                      "Unsupported file extension");
        }
    }
}
