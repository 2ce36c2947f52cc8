#include "kestrum_binary/kestrum_binary.h"

#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_binary/kestrum_binary_metadata.h"

#include <QCoroFuture>
#include <QtEndian>
#include <QFuture>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace kestrum::binary {

namespace {

constexpr qint64 kSliceSize = 10240;

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "Container payloads are copied as little-endian memory");

// Yields the header, then the payload, each cut into slices of at most kSliceSize bytes.
class WrittenBytes
{
public:
    WrittenBytes(KestrumBinary::Array array, std::shared_ptr<const std::string> metadataText,
                 int version)
        : m_array(std::move(array)), m_metadataText(std::move(metadataText)), m_version(version)
    {}

    std::optional<QByteArray> next()
    {
        if (!m_headerBuilt) {
            m_header.reserve(kContainerHeaderSize + static_cast<qsizetype>(m_metadataText->size()));
            m_header.append(static_cast<char>(m_version));
            char length[4];
            qToLittleEndian<quint32>(static_cast<quint32>(m_metadataText->size()), length);
            m_header.append(length, 4);
            m_header.append(m_metadataText->data(), static_cast<qsizetype>(m_metadataText->size()));
            m_headerBuilt = true;
        }
        if (m_headerOffset < m_header.size()) {
            const qsizetype take =
                std::min<qsizetype>(kSliceSize, m_header.size() - m_headerOffset);
            QByteArray slice = m_header.mid(m_headerOffset, take);
            m_headerOffset += take;
            return slice;
        }
        const qint64 payloadSize = m_array ? m_array->byteLength() : 0;
        if (m_payloadOffset >= payloadSize)
            return std::nullopt;
        const qint64 take = std::min(kSliceSize, payloadSize - m_payloadOffset);
        QByteArray slice(reinterpret_cast<const char *>(m_array->data()) + m_payloadOffset, take);
        m_payloadOffset += take;
        return slice;
    }

private:
    KestrumBinary::Array m_array;
    std::shared_ptr<const std::string> m_metadataText;
    int m_version;
    bool m_headerBuilt = false;
    QByteArray m_header;
    qsizetype m_headerOffset = 0;
    qint64 m_payloadOffset = 0;
};

} // namespace

KestrumBinary::KestrumBinary(QFuture<Array> byteArray, QFuture<Metadata> metadata,
                             qint64 metadataSize, KestrumBinaryByteStream stream)
    : m_byteArray(std::move(byteArray)), m_metadata(std::move(metadata)),
      m_metadataSize(metadataSize), m_stream(std::move(stream))
{}

std::shared_ptr<KestrumBinary> KestrumBinary::create(Array array,
                                                     const nlohmann::ordered_json &metadata)
{
    auto copy = std::make_shared<nlohmann::ordered_json>(
        metadata.is_object() ? metadata : nlohmann::ordered_json::object());
    if (!copy->contains("_total_points"))
        (*copy)["_total_points"] = array ? array->length() : 0;
    std::shared_ptr<const std::string> text;
    try {
        text = std::make_shared<const std::string>(copy->dump());
    } catch (const nlohmann::ordered_json::exception &error) {
        throw KestrumBinaryError(
            QStringLiteral("Metadata cannot be encoded: %1").arg(QString::fromUtf8(error.what())));
    }
    if (text->size() > 0xFFFFFFFFu)
        throw KestrumBinaryError(QStringLiteral("Metadata too large"));
    const auto found = copy->find("_format_version");
    const int version = found != copy->end() && found->is_number_integer() ? found->get<int>() : 1;
    auto bytes = std::make_shared<WrittenBytes>(array, text, version);
    const Metadata published = copy;
    return std::make_shared<KestrumBinary>(
        QtFuture::makeReadyFuture(array), QtFuture::makeReadyFuture(published),
        static_cast<qint64>(text->size()),
        KestrumBinaryByteStream([bytes] { return bytes->next(); }));
}

std::shared_ptr<KestrumBinary>
KestrumBinary::createV2Labels(const QMap<QString, QString> &instanceMap,
                              const nlohmann::ordered_json &metadata, const TypedArray &categories,
                              const TypedArray &instanceIds)
{
    if (categories.type() != KestrumBinaryType::uint8Array ||
        instanceIds.type() != KestrumBinaryType::uint16Array)
        throw KestrumBinaryError(
            QStringLiteral("Categories must be unsigned 8-bit and instance IDs unsigned 16-bit"));
    if (categories.length() != instanceIds.length()) {
        throw KestrumBinaryError(
            QStringLiteral("Categories and instance IDs must have the same length: %1 vs %2")
                .arg(categories.length())
                .arg(instanceIds.length()));
    }
    const qint64 count = categories.length();
    auto interleaved = TypedArray::create(KestrumBinaryType::uint8Array, count * 3);
    const auto source = categories.as<std::uint8_t>();
    const auto ids = instanceIds.as<std::uint16_t>();
    auto *out = reinterpret_cast<std::uint8_t *>(interleaved->data());
    for (qint64 i = 0; i < count; ++i) {
        out[3 * i] = source[i];
        out[3 * i + 1] = static_cast<std::uint8_t>(ids[i] & 0xFF);
        out[3 * i + 2] = static_cast<std::uint8_t>(ids[i] >> 8);
    }
    nlohmann::ordered_json copy =
        metadata.is_object() ? metadata : nlohmann::ordered_json::object();
    copy["_total_points"] = count;
    copy["_format_version"] = 2;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (auto it = instanceMap.cbegin(); it != instanceMap.cend(); ++it)
        map[it.key().toStdString()] = it.value().toStdString();
    copy["instance_map"] = std::move(map);
    return create(std::move(interleaved), copy);
}

std::shared_ptr<KestrumBinary>
KestrumBinary::fromBytes(QByteArrayView bytes, KestrumBinaryExtension kind, KestrumBinaryType type)
{
    const qint64 total = bytes.size();
    if (total < kContainerHeaderSize)
        throw KestrumBinaryError(
            QStringLiteral("File too small to be a valid Kestrum Binary file"));
    const auto version = static_cast<quint8>(bytes[0]);
    if (version != 1 && version != 2)
        throw KestrumBinaryError(QStringLiteral("Unsupported file version: %1").arg(version));
    const qint64 metadataLength = qFromLittleEndian<quint32>(bytes.data() + 1);
    if (total < metadataLength + kContainerHeaderSize) {
        throw KestrumBinaryError(
            QStringLiteral("File truncated: expected at least %1 bytes for header and metadata")
                .arg(metadataLength + kContainerHeaderSize));
    }
    auto metadata = std::make_shared<nlohmann::ordered_json>(
        metadataLength == 0 ? nlohmann::ordered_json::object()
                            : parseMetadata(bytes.data() + kContainerHeaderSize, metadataLength));

    const qint64 payloadOffset = kContainerHeaderSize + metadataLength;
    const qint64 payloadSize = total - payloadOffset;
    const int components = componentsPerPoint(kind);
    const int size = elementSize(type);
    const std::optional<qint64> declared = readTotalPoints(*metadata);
    const qint64 pointCount = declared ? *declared : payloadSize / size / components;
    const qint64 length = pointCount * (readFormatVersion(*metadata) == 2 ? 3 : 1) * components;

    auto array = TypedArray::create(type, length);
    const qint64 copied = std::min(array->byteLength(), payloadSize / size * size);
    if (copied > 0)
        std::memcpy(array->data(), bytes.data() + payloadOffset, static_cast<std::size_t>(copied));
    const Metadata published = metadata;
    return std::make_shared<KestrumBinary>(QtFuture::makeReadyFuture<Array>(std::move(array)),
                                           QtFuture::makeReadyFuture(published), metadataLength);
}

std::pair<KestrumBinary::Array, KestrumBinary::Array>
KestrumBinary::parseV2InterleavedData(const TypedArray &bytes, qint64 pointCount)
{
    const qint64 expected = pointCount * 3;
    if (pointCount < 0 || bytes.length() < expected) {
        throw KestrumBinaryError(
            QStringLiteral("V2 interleaved data too short: expected %1 bytes, got %2")
                .arg(expected)
                .arg(bytes.length()));
    }
    auto categories = TypedArray::create(KestrumBinaryType::uint8Array, pointCount);
    auto instanceIds = TypedArray::create(KestrumBinaryType::uint16Array, pointCount);
    const auto *in = reinterpret_cast<const std::uint8_t *>(bytes.data());
    auto *outCategories = reinterpret_cast<std::uint8_t *>(categories->data());
    auto *outIds = reinterpret_cast<std::uint16_t *>(instanceIds->data());
    for (qint64 i = 0; i < pointCount; ++i) {
        outCategories[i] = in[3 * i];
        outIds[i] = static_cast<std::uint16_t>(in[3 * i + 1] | (in[3 * i + 2] << 8));
    }
    return {std::move(categories), std::move(instanceIds)};
}

QCoro::Task<qint64> KestrumBinary::size() const
{
    const qint64 metadataSize = m_metadataSize;
    QFuture<Array> future = m_byteArray;
    const Array array = co_await future;
    co_return metadataSize + (array ? array->byteLength() : 0) + kContainerHeaderSize;
}

} // namespace kestrum::binary
