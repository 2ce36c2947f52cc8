#include "halvane/datasets/sequences/data/ground_klg.h"

#include "kestrum_common/ground/ground_surface.h"

#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvane::sequences::ground_klg {

namespace {

constexpr std::uint16_t klgFormatVersion = 1;
constexpr std::uint16_t klgSupportFlag = 2;
constexpr std::int64_t klgHeaderBytes = 10;
constexpr std::int64_t klgGridHeaderBytes = 20;
constexpr std::int64_t klgMaxStampBytes = 65535;
constexpr int klgCompressionLevel = 6;
// Blocks deflated in parallel when writing, and the first read buffer without a size hint.
constexpr std::int64_t klgBlockBytes = std::int64_t{1} << 20;
constexpr std::int64_t klgDictionaryBytes = 32768;
// Deflate cannot shrink data by more than about 1032 : 1; a size hint beyond that is a lie.
constexpr std::int64_t klgMaxDeflateRatio = 1032;

static_assert(std::endian::native == std::endian::little, "the file body is written in host order");

void klgPut(char *&at, const void *value, std::size_t size)
{
    std::memcpy(at, value, size);
    at += size;
}

template <typename Value> [[nodiscard]] Value klgRead(const char *data, std::int64_t offset)
{
    Value value;
    std::memcpy(&value, data + offset, sizeof(Value));
    return value;
}

// One block of the body, deflated on its own thread: raw deflate primed with the 32 KiB
// before it, ended on a byte boundary (a sync flush) unless it is the last one, so that the
// blocks joined in order form one deflate stream.
struct KlgDeflatedBlock
{
    std::int64_t begin = 0;
    std::int64_t end = 0;
    bool last = false;
    QByteArray deflated;
    uLong crc = 0;
    bool failed = false;
};

void klgDeflateBlock(const QByteArray &body, KlgDeflatedBlock &block)
{
    const auto *data = reinterpret_cast<const Bytef *>(body.constData());
    block.crc =
        crc32(crc32(0L, Z_NULL, 0), data + block.begin, static_cast<uInt>(block.end - block.begin));
    z_stream stream{};
    if (deflateInit2(&stream, klgCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        block.failed = true;
        return;
    }
    const std::int64_t primed = std::min<std::int64_t>(block.begin, klgDictionaryBytes);
    if (primed > 0)
        deflateSetDictionary(&stream, data + block.begin - primed, static_cast<uInt>(primed));
    const auto length = static_cast<uLong>(block.end - block.begin);
    // The bound plus room for the flush marker and an empty final block.
    block.deflated.resize(static_cast<qsizetype>(deflateBound(&stream, length) + 64));
    stream.next_in = const_cast<Bytef *>(data + block.begin);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef *>(block.deflated.data());
    stream.avail_out = static_cast<uInt>(block.deflated.size());
    const int result = deflate(&stream, block.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool complete = block.last
                              ? result == Z_STREAM_END
                              : result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0;
    block.deflated.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    block.failed = !complete;
}

// One gzip member (no name, no time) whose deflate stream is made of blocks compressed in
// parallel: any gzip reader reads it as one stream.
[[nodiscard]] QByteArray klgGzip(const QByteArray &body)
{
    const std::int64_t size = body.size();
    std::vector<KlgDeflatedBlock> blocks;
    for (std::int64_t begin = 0; begin < size || blocks.empty(); begin += klgBlockBytes) {
        const std::int64_t end = std::min(size, begin + klgBlockBytes);
        blocks.push_back({begin, end, end == size, {}, 0, false});
    }
    if (blocks.size() == 1)
        klgDeflateBlock(body, blocks.front());
    else
        QtConcurrent::blockingMap(
            blocks, [&body](KlgDeflatedBlock &block) { klgDeflateBlock(body, block); });

    qsizetype total = 10 + 8;
    for (const KlgDeflatedBlock &block : blocks) {
        if (block.failed)
            throw std::runtime_error("gzip compression failed");
        total += block.deflated.size();
    }
    QByteArray out;
    out.reserve(total);
    // Magic, deflate, no flags, no time, no extra flags, Unix (as zlib writes it).
    out.append("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const KlgDeflatedBlock &block : blocks) {
        out.append(block.deflated);
        crc = crc32_combine(crc, block.crc, static_cast<z_off_t>(block.end - block.begin));
    }
    const auto crcValue = static_cast<std::uint32_t>(crc);
    const auto sizeValue = static_cast<std::uint32_t>(static_cast<std::uint64_t>(size));
    out.append(reinterpret_cast<const char *>(&crcValue), 4);
    out.append(reinterpret_cast<const char *>(&sizeValue), 4);
    return out;
}

} // namespace

QByteArray encode(const kestrum::common::GroundSurface &surface, const QString &calibrationStamp)
{
    const QByteArray stamp = calibrationStamp.toUtf8();
    if (stamp.size() > klgMaxStampBytes)
        throw std::invalid_argument("calibrationStamp too long (" + std::to_string(stamp.size()) +
                                    " bytes, max 65535)");
    const auto &heights = *surface.heights();
    const std::int64_t cells = std::int64_t{surface.cols()} * std::int64_t{surface.rows()};
    if (surface.cols() < 0 || surface.rows() < 0 ||
        static_cast<std::int64_t>(heights.size()) != cells)
        throw std::invalid_argument("ground surface holds " + std::to_string(heights.size()) +
                                    " heights for " + std::to_string(surface.cols()) + " x " +
                                    std::to_string(surface.rows()) + " cells");
    const auto *support = surface.supportCounts().get();
    const bool writeSupport = support && support->size() == heights.size();

    const std::int64_t size = klgHeaderBytes + stamp.size() + klgGridHeaderBytes + 4 * cells +
                              (writeSupport ? 4 * cells : 0);
    QByteArray body(static_cast<qsizetype>(size), Qt::Uninitialized);
    char *at = body.data();
    klgPut(at, "KLG1", 4);
    const std::uint16_t version = klgFormatVersion;
    const std::uint16_t flags = writeSupport ? klgSupportFlag : 0;
    const auto stampSize = static_cast<std::uint16_t>(stamp.size());
    klgPut(at, &version, 2);
    klgPut(at, &flags, 2);
    klgPut(at, &stampSize, 2);
    klgPut(at, stamp.constData(), static_cast<std::size_t>(stamp.size()));
    const std::int32_t cols = surface.cols();
    const std::int32_t rows = surface.rows();
    const auto originX = static_cast<float>(surface.originX());
    const auto originY = static_cast<float>(surface.originY());
    const auto cellSize = static_cast<float>(surface.cellSize());
    klgPut(at, &cols, 4);
    klgPut(at, &rows, 4);
    klgPut(at, &originX, 4);
    klgPut(at, &originY, 4);
    klgPut(at, &cellSize, 4);
    klgPut(at, heights.data(), heights.size() * sizeof(float));
    if (writeSupport)
        klgPut(at, support->data(), support->size() * sizeof(std::uint32_t));
    return klgGzip(body);
}

std::optional<QByteArray> maybeGunzip(const QByteArray &bytes)
{
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1F ||
        static_cast<unsigned char>(bytes[1]) != 0x8B)
        return bytes;
    // The trailer's size (modulo 2^32) sizes the buffer once; a wrong one only costs growth.
    std::int64_t firstCapacity = klgBlockBytes;
    if (bytes.size() >= 18) {
        std::uint32_t trailerSize = 0;
        std::memcpy(&trailerSize, bytes.constData() + bytes.size() - 4, 4);
        const std::int64_t plausible = std::int64_t{bytes.size()} * klgMaxDeflateRatio;
        if (trailerSize > 0 && trailerSize <= plausible)
            firstCapacity = std::int64_t{trailerSize} + 1;
    }
    firstCapacity = std::min(firstCapacity, maxInflatedBytes + 1);

    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    std::int64_t used = 0;
    int result = Z_OK;
    while (true) {
        if (used == out.size()) {
            // Room for one byte past the cap tells an oversized body from one at the cap.
            if (used > maxInflatedBytes) {
                result = Z_MEM_ERROR;
                break;
            }
            const std::int64_t grown =
                out.isEmpty()
                    ? firstCapacity
                    : std::min<std::int64_t>(std::int64_t{out.size()} * 2, maxInflatedBytes + 1);
            out.resize(static_cast<qsizetype>(grown));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        stream.avail_out = static_cast<uInt>(out.size() - used);
        result = inflate(&stream, Z_NO_FLUSH);
        used = out.size() - stream.avail_out;
        if (result == Z_STREAM_END || (result != Z_OK && result != Z_BUF_ERROR))
            break;
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_DATA_ERROR; // truncated stream
            break;
        }
        if (result == Z_BUF_ERROR && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END || used > maxInflatedBytes)
        return std::nullopt;
    out.resize(static_cast<qsizetype>(used));
    return out;
}

static std::optional<DecodedGroundSurface> decodeGroundKlgBody(const QByteArray &bytes)
{
    const std::optional<QByteArray> inflated = maybeGunzip(bytes);
    if (!inflated)
        return std::nullopt;
    const QByteArray &body = *inflated;
    const char *data = body.constData();
    const std::int64_t size = body.size();
    if (size < klgHeaderBytes || std::memcmp(data, "KLG1", 4) != 0)
        return std::nullopt;
    if (klgRead<std::uint16_t>(data, 4) != klgFormatVersion)
        return std::nullopt;
    const auto flags = klgRead<std::uint16_t>(data, 6);
    const std::int64_t stampSize = klgRead<std::uint16_t>(data, 8);
    if (size < klgHeaderBytes + stampSize)
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString stamp = utf8(QByteArrayView(data + klgHeaderBytes, static_cast<qsizetype>(stampSize)));
    if (utf8.hasError())
        return std::nullopt;
    const std::int64_t grid = klgHeaderBytes + stampSize;
    if (size < grid + klgGridHeaderBytes)
        return std::nullopt;
    const auto cols = klgRead<std::int32_t>(data, grid);
    const auto rows = klgRead<std::int32_t>(data, grid + 4);
    const auto originX = klgRead<float>(data, grid + 8);
    const auto originY = klgRead<float>(data, grid + 12);
    const auto cellSize = klgRead<float>(data, grid + 16);
    if (cols < 1 || rows < 1)
        return std::nullopt;
    const std::int64_t cells = std::int64_t{cols} * std::int64_t{rows};
    const std::int64_t heightsAt = grid + klgGridHeaderBytes;
    // Checked by division so that no product can overflow whatever the header claims.
    if ((size - heightsAt) / 4 < cells)
        return std::nullopt;
    auto heights =
        std::make_shared<kestrum::common::GroundSurface::Heights>(static_cast<std::size_t>(cells));
    std::memcpy(heights->data(), data + heightsAt, static_cast<std::size_t>(cells) * sizeof(float));
    std::shared_ptr<const kestrum::common::GroundSurface::SupportCounts> support;
    const std::int64_t supportAt = heightsAt + 4 * cells;
    if ((flags & klgSupportFlag) != 0 && (size - supportAt) / 4 >= cells) {
        auto counts = std::make_shared<kestrum::common::GroundSurface::SupportCounts>(
            static_cast<std::size_t>(cells));
        std::memcpy(counts->data(), data + supportAt,
                    static_cast<std::size_t>(cells) * sizeof(std::uint32_t));
        support = std::move(counts);
    }
    return DecodedGroundSurface{
        std::move(stamp),
        std::make_shared<const kestrum::common::GroundSurface>(
            cols, rows, originX, originY, cellSize, std::move(heights), std::move(support))};
}

std::optional<DecodedGroundSurface> decode(const QByteArray &bytes)
{
    try {
        return decodeGroundKlgBody(bytes);
    } catch (const std::exception &) {
        return std::nullopt; // an allocation the claimed grid cannot get
    }
}

} // namespace halvane::sequences::ground_klg
