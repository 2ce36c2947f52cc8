#include "halvane/shared_widgets/ktx_container.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <cmath>
#include <cstring>

namespace halvane {

namespace {

constexpr qsizetype kHeaderBytes = 64;
constexpr unsigned char kIdentifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                           0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr unsigned char kIdentifier2[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x32,
                                            0x30, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kEndianness = 0x04030201;

// 32-bit words of the file in its own byte order.
class WordReader
{
public:
    WordReader(const QByteArray &bytes, bool swap) : m_bytes(bytes), m_swap(swap) {}

    // The word at offset; the caller has checked that four bytes are there.
    [[nodiscard]] std::uint32_t at(qsizetype offset) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes.constData() + offset, sizeof value);
        return m_swap ? qbswap(value) : value;
    }

private:
    const QByteArray &m_bytes;
    bool m_swap;
};

std::uint32_t rawWord(const QByteArray &bytes, qsizetype offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Whether the file's words need swapping; throws for a word that is neither order.
bool needsSwap(const QByteArray &bytes)
{
    const std::uint32_t endianness = rawWord(bytes, 12);
    if (endianness == kEndianness) {
        return false;
    }
    if (endianness == qbswap(kEndianness)) {
        return true;
    }
    throw KtxFormatError("KTX header has an invalid endianness mark");
}

qsizetype padTo4(qsizetype n)
{
    return (4 - n % 4) % 4;
}

QString latin1(const char *data, qsizetype size)
{
    return QString::fromLatin1(data, size);
}

// One key-value pair; nothing is added when the pair is unreadable.
void readPair(const char *data, qsizetype size, QHash<QString, double> &out)
{
    const char *zero = static_cast<const char *>(std::memchr(data, 0, static_cast<size_t>(size)));
    if (zero == nullptr || zero == data || zero + 1 >= data + size) {
        return;
    }
    const QString key = latin1(data, zero - data);
    const char *value = zero + 1;
    qsizetype valueSize = data + size - value;
    while (valueSize > 0 && value[valueSize - 1] == 0) {
        --valueSize;
    }
    const QByteArray text(value, valueSize);
    bool ok = false;
    const double number = latin1(value, valueSize).toDouble(&ok);
    if (ok) {
        if (std::isfinite(number)) {
            out.insert(key, number);
        }
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return;
    }
    const QJsonObject object = document.object();
    if (object.value(QLatin1String("width")).isDouble()) {
        out.insert(QStringLiteral("OriginalWidth"),
                   object.value(QLatin1String("width")).toDouble());
    }
    if (object.value(QLatin1String("height")).isDouble()) {
        out.insert(QStringLiteral("OriginalHeight"),
                   object.value(QLatin1String("height")).toDouble());
    }
}

int dimension(std::uint32_t value, const char *name)
{
    if (value > static_cast<std::uint32_t>(KtxContainer::kMaxDimension)) {
        throw KtxFormatError(std::string("KTX ") + name + " of " + std::to_string(value) +
                             " exceeds the limit of " +
                             std::to_string(KtxContainer::kMaxDimension));
    }
    return static_cast<int>(value);
}

} // namespace

QHash<QString, double> KtxContainer::parseMetadata(const QByteArray &bytes)
{
    QHash<QString, double> metadata;
    if (bytes.size() < kHeaderBytes) {
        return metadata;
    }
    bool swap = false;
    try {
        swap = needsSwap(bytes);
    } catch (const KtxFormatError &) {
        return metadata;
    }
    const WordReader words(bytes, swap);
    // The area never reaches past the file, whatever its length word says.
    qsizetype remaining = std::min<qsizetype>(words.at(60), bytes.size() - kHeaderBytes);
    qsizetype offset = kHeaderBytes;
    while (remaining > 4) {
        const std::uint32_t size = words.at(offset);
        if (size == 0 || size > static_cast<std::uint64_t>(remaining - 4)) {
            break;
        }
        readPair(bytes.constData() + offset + 4, size, metadata);
        const qsizetype step = 4 + static_cast<qsizetype>(size) + padTo4(size);
        offset += step;
        remaining -= step;
    }
    return metadata;
}

KtxContainer KtxContainer::parse(QByteArray bytes)
{
    if (bytes.size() < kHeaderBytes) {
        throw KtxFormatError("KTX file is truncated: " + std::to_string(bytes.size()) +
                             " bytes, the header needs 64");
    }
    if (std::memcmp(bytes.constData(), kIdentifier2, sizeof kIdentifier2) == 0) {
        throw KtxFormatError("KTX2 files are not supported");
    }
    if (std::memcmp(bytes.constData(), kIdentifier, sizeof kIdentifier) != 0) {
        throw KtxFormatError("Not a KTX 1.1 file");
    }
    const WordReader words(bytes, needsSwap(bytes));
    KtxContainer container;
    container.glType = words.at(16);
    container.glTypeSize = words.at(20);
    container.glFormat = words.at(24);
    container.glInternalFormat = words.at(28);
    container.glBaseInternalFormat = words.at(32);
    container.width = dimension(words.at(36), "width");
    container.height = dimension(words.at(40), "height");
    const std::uint32_t depth = words.at(44);
    const std::uint32_t arrayElements = words.at(48);
    const std::uint32_t faces = words.at(52);
    std::uint32_t levelCount = words.at(56);
    const std::uint32_t keyValueBytes = words.at(60);
    if (container.width == 0) {
        throw KtxFormatError("KTX texture has a width of 0");
    }
    if (container.height == 0) {
        throw KtxFormatError("1D KTX textures are not supported");
    }
    if (depth != 0) {
        throw KtxFormatError("3D KTX textures are not supported");
    }
    if (arrayElements != 0) {
        throw KtxFormatError("KTX texture arrays are not supported");
    }
    if (faces != 1 && faces != 6) {
        throw KtxFormatError("KTX texture has " + std::to_string(faces) +
                             " faces; 1 or 6 are allowed");
    }
    container.faces = static_cast<int>(faces);
    // 0 asks the reader to generate the mip chain; the file holds the base level.
    levelCount = std::max<std::uint32_t>(levelCount, 1);
    const int maxLevels =
        std::bit_width(static_cast<unsigned>(std::max(container.width, container.height)));
    if (levelCount > static_cast<std::uint32_t>(maxLevels)) {
        throw KtxFormatError("KTX texture claims " + std::to_string(levelCount) +
                             " mip levels; its size allows " + std::to_string(maxLevels));
    }
    if (keyValueBytes > static_cast<std::uint64_t>(bytes.size() - kHeaderBytes)) {
        throw KtxFormatError("KTX key-value data runs past the end of the file");
    }

    qsizetype offset = kHeaderBytes + static_cast<qsizetype>(keyValueBytes);
    container.levels.reserve(levelCount);
    for (std::uint32_t level = 0; level < levelCount; ++level) {
        if (bytes.size() - offset < 4) {
            throw KtxFormatError("KTX file is truncated before mip level " + std::to_string(level));
        }
        const qsizetype imageSize = words.at(offset);
        offset += 4;
        KtxMipLevel mip;
        mip.width = std::max(1, container.width >> level);
        mip.height = std::max(1, container.height >> level);
        mip.faces.reserve(faces);
        for (std::uint32_t face = 0; face < faces; ++face) {
            // Cube faces are each padded to four bytes; the level as a whole is too.
            const qsizetype padded = imageSize + padTo4(imageSize);
            if (imageSize == 0 || bytes.size() - offset < imageSize) {
                throw KtxFormatError(
                    "KTX mip level " + std::to_string(level) +
                    (imageSize == 0 ? " is empty" : " runs past the end of the file"));
            }
            mip.faces.push_back(KtxImageSlice{offset, imageSize});
            offset += std::min(padded, bytes.size() - offset);
        }
        container.levels.push_back(std::move(mip));
    }
    container.metadata = parseMetadata(bytes);
    container.bytes = std::move(bytes);
    return container;
}

QByteArray gunzipKtx(const QByteArray &bytes, qsizetype maxBytes)
{
    const bool gzip = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
                      static_cast<unsigned char>(bytes[1]) == 0x8B;
    if (!gzip) {
        return bytes;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        throw KtxFormatError("Cannot start decompressing the KTX file");
    }
    QByteArray out;
    // Grows with the output; the size field of a gzip trailer cannot be trusted.
    out.resize(std::min<qsizetype>(maxBytes, std::max<qsizetype>(bytes.size() * 4, 4096)));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    qsizetype produced = 0;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() >= maxBytes) {
                inflateEnd(&stream);
                throw KtxFormatError("KTX file expands beyond " + std::to_string(maxBytes) +
                                     " bytes");
            }
            out.resize(std::min<qsizetype>(maxBytes, out.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        const auto room = static_cast<uInt>(
            std::min<qsizetype>(out.size() - produced, std::numeric_limits<uInt>::max()));
        stream.avail_out = room;
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            inflateEnd(&stream);
            throw KtxFormatError("Compressed KTX file is truncated");
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            inflateEnd(&stream);
            throw KtxFormatError("Compressed KTX file is corrupt");
        }
    }
    inflateEnd(&stream);
    out.truncate(produced);
    return out;
}

} // namespace halvane
