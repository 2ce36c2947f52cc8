#include "halvane/datasets/sequences/data/ground_klg.h"

#include "kestrum_common/ground/ground_surface.h"

#include <QStringDecoder>

#include <zlib.h>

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
constexpr std::size_t klgChunkBytes = std::size_t{1} << 20;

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

[[nodiscard]] QByteArray klgGzip(const QByteArray &body)
{
    z_stream stream{};
    if (deflateInit2(&stream, klgCompressionLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("gzip compression could not start");
    QByteArray out;
    out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(body.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip compression failed");
    out.resize(written);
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
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const std::int64_t used = out.size();
        if (used >= maxInflatedBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        const auto grow = static_cast<std::int64_t>(
            std::min<std::int64_t>(klgChunkBytes, maxInflatedBytes - used));
        out.resize(static_cast<qsizetype>(used + grow));
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        stream.avail_out = static_cast<uInt>(grow);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(static_cast<qsizetype>(used + grow - stream.avail_out));
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break; // truncated stream
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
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
