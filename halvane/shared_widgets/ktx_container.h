#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace halvane {

// A KTX file that cannot be read: truncated, not KTX 1.1, or with a header that does not fit
// its own contents. The message says which.
class KtxFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One face of one mip level: where its texels lie in the file.
struct KtxImageSlice
{
    qsizetype offset = 0;
    qsizetype size = 0;
};

struct KtxMipLevel
{
    int width = 0;
    int height = 0;
    // One slice for a 2D texture, six (+X, -X, +Y, -Y, +Z, -Z) for a cube map.
    std::vector<KtxImageSlice> faces;
};

// A parsed KTX 1.1 container (2D textures and cube maps). The texel data is not copied: the
// levels point into `bytes`, which the container shares.
struct KtxContainer
{
    QByteArray bytes;
    std::uint32_t glType = 0; // 0 for block-compressed data
    std::uint32_t glTypeSize = 0;
    std::uint32_t glFormat = 0; // 0 for block-compressed data
    std::uint32_t glInternalFormat = 0;
    std::uint32_t glBaseInternalFormat = 0;
    int width = 0;
    int height = 0;
    int faces = 1;
    std::vector<KtxMipLevel> levels;
    // Numeric key-value entries of the file, plus "OriginalWidth" and "OriginalHeight" taken
    // from a JSON object entry with numeric "width" and "height".
    QHash<QString, double> metadata;

    [[nodiscard]] bool isCompressed() const { return glType == 0; }
    [[nodiscard]] QByteArray levelData(int level, int face = 0) const
    {
        const KtxImageSlice &slice = levels.at(level).faces.at(face);
        return QByteArray::fromRawData(bytes.constData() + slice.offset, slice.size);
    }

    // Sides above this are refused, whatever the header claims.
    static constexpr int kMaxDimension = 16384;

    // Reads the container; throws KtxFormatError. Never reads outside `bytes`, and allocates
    // only the level table (bounded by the level count that the dimensions allow).
    [[nodiscard]] static KtxContainer parse(QByteArray bytes);
    // The key-value area of a KTX 1.1 header, read leniently: an unreadable pair is skipped,
    // a pair whose size overruns the area ends the reading. Empty for a file too short to hold
    // a header.
    [[nodiscard]] static QHash<QString, double> parseMetadata(const QByteArray &bytes);
};

// gzip data inflated, at most maxBytes of output; plain data is returned unchanged. Throws
// KtxFormatError for a broken stream or one that expands beyond maxBytes.
[[nodiscard]] QByteArray gunzipKtx(const QByteArray &bytes, qsizetype maxBytes);

} // namespace halvane
