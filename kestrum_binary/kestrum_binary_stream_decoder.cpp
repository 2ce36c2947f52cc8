#include "kestrum_binary/kestrum_binary_stream_decoder.h"

#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_binary/kestrum_binary_metadata.h"

#include <QIODevice>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace kestrum::binary {

namespace {

constexpr qint64 kDiscardBufferSize = 64 * 1024;
// Metadata is a small JSON object; a declared length beyond this is refused rather than
// collected from the network.
constexpr qint64 kMaxMetadataBytes = 64 * 1024 * 1024;

} // namespace

KestrumBinaryStreamDecoder::KestrumBinaryStreamDecoder(KestrumBinaryExtension kind,
                                                       KestrumBinaryType type, QString fileName)
    : m_kind(kind), m_type(type), m_fileName(std::move(fileName))
{}

bool KestrumBinaryStreamDecoder::feed(const char *data, qint64 size)
{
    while (size > 0) {
        qint64 used = 0;
        switch (m_stage) {
        case Stage::failed:
            return false;
        case Stage::header:
            used = consumeHeader(data, size);
            break;
        case Stage::metadata:
            used = consumeMetadata(data, size);
            break;
        case Stage::payload: {
            const qint64 capacity = m_array->byteLength();
            if (m_payloadReceived < capacity) {
                const qint64 take = std::min(size, capacity - m_payloadReceived);
                std::memcpy(m_array->data() + m_payloadReceived, data,
                            static_cast<std::size_t>(take));
            }
            // Bytes beyond the array's capacity are not stored.
            m_payloadReceived += size;
            used = size;
            break;
        }
        }
        data += used;
        size -= used;
    }
    return m_stage != Stage::failed;
}

bool KestrumBinaryStreamDecoder::readFrom(QIODevice &device)
{
    char discard[4096];
    for (;;) {
        if (m_stage == Stage::failed) {
            // Drain so the device does not keep buffering a body nobody reads.
            while (device.read(discard, sizeof discard) > 0) {
            }
            return false;
        }
        if (m_stage == Stage::payload) {
            const qint64 capacity = m_array->byteLength();
            if (m_payloadReceived < capacity) {
                const qint64 read =
                    device.read(reinterpret_cast<char *>(m_array->data()) + m_payloadReceived,
                                capacity - m_payloadReceived);
                if (read <= 0)
                    return true;
                m_payloadReceived += read;
                continue;
            }
            const qint64 skipped = device.skip(kDiscardBufferSize);
            if (skipped <= 0)
                return true;
            m_payloadReceived += skipped;
            continue;
        }
        // Header and metadata are small: read what is missing of them, at most.
        const qint64 wanted =
            m_stage == Stage::header
                ? kContainerHeaderSize - m_headerReceived
                : std::min<qint64>(m_metadataLength - static_cast<qint64>(m_metadataText.size()),
                                   static_cast<qint64>(sizeof discard));
        const qint64 read = device.read(discard, wanted);
        if (read <= 0)
            return true;
        feed(discard, read);
    }
}

qint64 KestrumBinaryStreamDecoder::consumeHeader(const char *data, qint64 size)
{
    const qint64 take = std::min<qint64>(size, kContainerHeaderSize - m_headerReceived);
    if (m_headerReceived == 0 && take > 0) {
        const auto version = static_cast<quint8>(data[0]);
        if (version != 1 && version != 2) {
            fail(std::make_exception_ptr(
                KestrumBinaryError(QStringLiteral("Not supported file version \"%1\" in \"%2\"")
                                       .arg(version)
                                       .arg(m_fileName))));
            return size;
        }
    }
    std::memcpy(m_header.data() + m_headerReceived, data, static_cast<std::size_t>(take));
    m_headerReceived += static_cast<int>(take);
    if (m_headerReceived == kContainerHeaderSize) {
        m_metadataLength = qFromLittleEndian<quint32>(m_header.data() + 1);
        if (m_metadataLength > kMaxMetadataBytes) {
            fail(std::make_exception_ptr(
                KestrumBinaryError(QStringLiteral("Metadata of \"%1\" too large: %2 bytes")
                                       .arg(m_fileName)
                                       .arg(m_metadataLength))));
            return size;
        }
        m_stage = Stage::metadata;
        // The declared length is only trusted as far as bytes actually arrive.
        m_metadataText.reserve(
            static_cast<std::size_t>(std::min<qint64>(m_metadataLength, 1 << 20)));
        if (m_metadataLength == 0)
            completeMetadata();
    }
    return take;
}

qint64 KestrumBinaryStreamDecoder::consumeMetadata(const char *data, qint64 size)
{
    const qint64 take =
        std::min<qint64>(size, m_metadataLength - static_cast<qint64>(m_metadataText.size()));
    m_metadataText.append(data, static_cast<std::size_t>(take));
    if (static_cast<qint64>(m_metadataText.size()) == m_metadataLength)
        completeMetadata();
    return take;
}

void KestrumBinaryStreamDecoder::completeMetadata()
{
    try {
        auto parsed = std::make_shared<nlohmann::ordered_json>(
            m_metadataLength == 0
                ? nlohmann::ordered_json::object()
                : parseMetadata(m_metadataText.data(), static_cast<qint64>(m_metadataText.size())));
        m_metadataText = std::string();
        m_metadata = parsed;
    } catch (...) {
        fail(std::current_exception());
        return;
    }
    try {
        const std::optional<qint64> pointCount = readTotalPoints(*m_metadata);
        if (!pointCount)
            throw KestrumBinaryError(
                QStringLiteral("Missing \"_total_points\" in metadata of \"%1\"").arg(m_fileName));
        const qint64 length = *pointCount * (readFormatVersion(*m_metadata) == 2 ? 3 : 1) *
                              componentsPerPoint(m_kind);
        m_array = TypedArray::create(m_type, length);
        m_stage = Stage::payload;
    } catch (...) {
        fail(std::current_exception());
    }
}

bool KestrumBinaryStreamDecoder::finish()
{
    if (m_stage == Stage::failed)
        return false;
    if (m_stage != Stage::payload) {
        fail(std::make_exception_ptr(KestrumBinaryError(
            QStringLiteral("Body of \"%1\" ended before its header and metadata were complete")
                .arg(m_fileName))));
        return false;
    }
    const int size = elementSize(m_type);
    const qint64 stored = std::min(m_payloadReceived, m_array->byteLength());
    const qint64 partial = stored % size;
    if (partial != 0)
        std::memset(m_array->data() + stored - partial, 0, static_cast<std::size_t>(partial));
    return true;
}

void KestrumBinaryStreamDecoder::fail(std::exception_ptr error)
{
    m_error = std::move(error);
    m_stage = Stage::failed;
    m_array.reset();
}

} // namespace kestrum::binary
