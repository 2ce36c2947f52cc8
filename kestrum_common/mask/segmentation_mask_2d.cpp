#include "kestrum_common/mask/segmentation_mask_2d.h"

#include "kestrum_common/mask/segmentation_mask_2d_scan.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kestrum::common {

namespace {

void validateSize(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("A mask needs a width and height of at least 1, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    if (width > SegmentationMask2D::kMaxExtent || height > SegmentationMask2D::kMaxExtent ||
        width * height > SegmentationMask2D::kMaxPixels)
        throw std::invalid_argument("A mask of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels is larger than supported");
}

// Freed tiles are kept per thread and reused: handing 4 KiB blocks back to the system and
// faulting fresh pages in again costs far more than the pixel work of a camera-size mask.
// The pool is bounded; tiles beyond it are freed.
constexpr std::size_t kPooledTiles = 4096;

struct TilePool
{
    std::vector<SegmentationMask2D::Tile *> free;
    ~TilePool();
};

// Trivially destructible, so still readable while the thread's pool is being destroyed.
thread_local bool tilePoolGone = false;
thread_local TilePool tilePool;

TilePool::~TilePool()
{
    tilePoolGone = true;
    for (auto *tile : free)
        delete tile;
}

bool tileIsZero(const SegmentationMask2D::Tile &tile)
{
    for (std::int64_t i = 0; i < SegmentationMask2D::kTileBytes; i += 8) {
        if (mask_scan::loadWord(tile.data() + i) != 0)
            return false;
    }
    return true;
}

} // namespace

SegmentationMask2D::SegmentationMask2D(std::int64_t height, std::int64_t width,
                                       std::optional<std::vector<std::int64_t>> rleData,
                                       std::int64_t version)
    : m_width(width), m_height(height), m_version(version)
{
    validateSize(width, height);
    if (rleData)
        validateRuns(*rleData, width, height);
    m_tilesPerRow = (width + kTileSize - 1) / kTileSize;
    m_rleData = std::move(rleData);
}

SegmentationMask2D::SegmentationMask2D(SegmentationMask2D &&) noexcept = default;
SegmentationMask2D &SegmentationMask2D::operator=(SegmentationMask2D &&) noexcept = default;
SegmentationMask2D::~SegmentationMask2D() = default;

SegmentationMask2D SegmentationMask2D::empty(std::int64_t height, std::int64_t width)
{
    validateSize(width, height);
    return SegmentationMask2D(height, width, std::vector<std::int64_t>{width * height});
}

SegmentationMask2D SegmentationMask2D::full(std::int64_t height, std::int64_t width)
{
    validateSize(width, height);
    return SegmentationMask2D(height, width, std::vector<std::int64_t>{0, width * height});
}

SegmentationMask2D SegmentationMask2D::fromRle(std::int64_t height,
                                               std::span<const std::int64_t> runs,
                                               std::int64_t width)
{
    return SegmentationMask2D(height, width, std::vector<std::int64_t>(runs.begin(), runs.end()));
}

void SegmentationMask2D::validateRuns(std::span<const std::int64_t> runs, std::int64_t width,
                                      std::int64_t height)
{
    const std::int64_t total = width * height;
    std::int64_t covered = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i] < 0)
            throw std::invalid_argument("Run-length data holds a negative run (" +
                                        std::to_string(runs[i]) + " at position " +
                                        std::to_string(i) + ")");
        if (runs[i] > total - covered)
            throw std::invalid_argument("Run-length data covers more than the " +
                                        std::to_string(width) + " x " + std::to_string(height) +
                                        " pixels of the mask");
        covered += runs[i];
    }
}

void SegmentationMask2D::TileRelease::operator()(Tile *tile) const noexcept
{
    if (!tile)
        return;
    if (tilePoolGone || tilePool.free.size() >= kPooledTiles) {
        delete tile;
        return;
    }
    try {
        tilePool.free.push_back(tile);
    } catch (...) {
        delete tile;
    }
}

SegmentationMask2D::TilePointer SegmentationMask2D::acquireTile()
{
    if (!tilePoolGone && !tilePool.free.empty()) {
        Tile *tile = tilePool.free.back();
        tilePool.free.pop_back();
        return TilePointer(tile);
    }
    return TilePointer(new Tile);
}

bool SegmentationMask2D::hasTile(std::int64_t index) const
{
    return tileAt(index) != nullptr;
}

SegmentationMask2D::Tile *SegmentationMask2D::tileAt(std::int64_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_tiles.size())
        return nullptr;
    return m_tiles[static_cast<std::size_t>(index)].get();
}

SegmentationMask2D::Tile &SegmentationMask2D::createTile(std::int64_t index)
{
    if (m_tiles.empty())
        m_tiles.resize(static_cast<std::size_t>(m_tilesPerRow * tileRows()));
    auto &slot = m_tiles[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = acquireTile();
        slot->fill(0);
        ++m_tileCount;
    }
    return *slot;
}

void SegmentationMask2D::removeTile(std::int64_t index)
{
    auto &slot = m_tiles[static_cast<std::size_t>(index)];
    if (slot) {
        slot.reset();
        --m_tileCount;
    }
}

bool SegmentationMask2D::getPixel(std::int64_t x, std::int64_t y) const
{
    const Tile *tile = tileAt(x / kTileSize + (y / kTileSize) * m_tilesPerRow);
    return tile &&
           (*tile)[static_cast<std::size_t>((y % kTileSize) * kTileSize + x % kTileSize)] != 0;
}

void SegmentationMask2D::setPixelInternal(std::int64_t x, std::int64_t y, bool value)
{
    const std::int64_t index = x / kTileSize + (y / kTileSize) * m_tilesPerRow;
    const std::size_t offset =
        static_cast<std::size_t>((y % kTileSize) * kTileSize + x % kTileSize);
    if (value) {
        createTile(index)[offset] = 1;
    } else if (Tile *tile = tileAt(index)) {
        (*tile)[offset] = 0;
    }
}

void SegmentationMask2D::writeSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, bool value)
{
    const std::int64_t tileRow = y / kTileSize;
    const std::int64_t rowOffset = (y % kTileSize) * kTileSize;
    while (x0 < x1) {
        const std::int64_t tileColumn = x0 / kTileSize;
        const std::int64_t end = std::min(x1, tileColumn * kTileSize + kTileSize);
        const std::int64_t index = tileRow * m_tilesPerRow + tileColumn;
        Tile *tile = value ? &createTile(index) : tileAt(index);
        if (tile)
            std::memset(tile->data() + rowOffset + x0 % kTileSize, value ? 1 : 0,
                        static_cast<std::size_t>(end - x0));
        x0 = end;
    }
}

void SegmentationMask2D::readRow(std::int64_t x0, std::int64_t y, std::int64_t columns,
                                 std::uint8_t *out) const
{
    const std::int64_t rowOffset = (y % kTileSize) * kTileSize;
    for (std::int64_t x = x0; x < x0 + columns;) {
        const std::int64_t tileColumn = x / kTileSize;
        const std::int64_t end = std::min(x0 + columns, tileColumn * kTileSize + kTileSize);
        if (const Tile *tile = tileAt((y / kTileSize) * m_tilesPerRow + tileColumn))
            std::memcpy(out + (x - x0), tile->data() + rowOffset + x % kTileSize,
                        static_cast<std::size_t>(end - x));
        else
            std::memset(out + (x - x0), 0, static_cast<std::size_t>(end - x));
        x = end;
    }
}

void SegmentationMask2D::writeRegion(std::int64_t x0, std::int64_t y0, std::int64_t columns,
                                     std::int64_t rows, const std::uint8_t *bytes)
{
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::int64_t y = y0 + row;
        const std::int64_t rowOffset = (y % kTileSize) * kTileSize;
        const std::uint8_t *in = bytes + row * columns;
        for (std::int64_t x = x0; x < x0 + columns;) {
            const std::int64_t tileColumn = x / kTileSize;
            const std::int64_t end = std::min(x0 + columns, tileColumn * kTileSize + kTileSize);
            const std::int64_t index = (y / kTileSize) * m_tilesPerRow + tileColumn;
            const std::uint8_t *source = in + (x - x0);
            Tile *tile = tileAt(index);
            if (!tile && mask_scan::findDifferent(source, 0, end - x, 0) < end - x)
                tile = &createTile(index);
            if (tile)
                std::memcpy(tile->data() + rowOffset + x % kTileSize, source,
                            static_cast<std::size_t>(end - x));
            x = end;
        }
    }
}

void SegmentationMask2D::ensureTiles()
{
    if (m_tileCount > 0 || !m_rleData)
        return;
    const std::int64_t total = m_width * m_height;
    const auto &runs = *m_rleData;
    if (runs.size() == 1 && runs.front() == total)
        return;
    std::int64_t position = 0;
    bool set = false;
    for (const std::int64_t run : runs) {
        if (position >= total)
            break;
        const std::int64_t length = std::min(run, total - position);
        if (set) {
            std::int64_t at = position;
            std::int64_t left = length;
            while (left > 0) {
                const std::int64_t y = at / m_width;
                const std::int64_t x = at % m_width;
                const std::int64_t piece = std::min(m_width - x, left);
                writeSpan(y, x, x + piece, true);
                at += piece;
                left -= piece;
            }
        }
        position += length;
        set = !set;
    }
    m_rleData.reset();
}

void SegmentationMask2D::expandRasterToTiles(std::span<const std::uint8_t> bytes)
{
    if (static_cast<std::int64_t>(bytes.size()) != m_width * m_height)
        throw std::invalid_argument("A raster of " + std::to_string(bytes.size()) +
                                    " bytes does not fit a mask of " + std::to_string(m_width) +
                                    " x " + std::to_string(m_height));
    ensureTiles();
    for (std::int64_t y = 0; y < m_height; ++y) {
        const std::uint8_t *row = bytes.data() + y * m_width;
        std::int64_t x = 0;
        while (x < m_width) {
            while (x < m_width && row[x] == 0)
                ++x;
            const std::int64_t start = x;
            while (x < m_width && row[x] != 0)
                ++x;
            if (start < x)
                writeSpan(y, start, x, true);
        }
    }
    m_rleData.reset();
}

bool SegmentationMask2D::isSet(std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    ensureTiles();
    return getPixel(x, y);
}

std::int64_t SegmentationMask2D::setPixelCount()
{
    if (m_caches.setPixelCount)
        return *m_caches.setPixelCount;
    std::int64_t count = 0;
    if (m_tileCount == 0) {
        if (m_rleData) {
            for (std::size_t i = 1; i < m_rleData->size(); i += 2)
                count += (*m_rleData)[i];
        }
    } else {
        // Bytes hold 0 or 1 and bytes outside the image stay 0, so counting bits counts pixels.
        for (const auto &tile : m_tiles) {
            if (!tile)
                continue;
            for (std::int64_t i = 0; i < kTileBytes; i += 8)
                count += __builtin_popcountll(mask_scan::loadWord(tile->data() + i));
        }
    }
    m_caches.setPixelCount = count;
    return count;
}

std::optional<DoubleRect> SegmentationMask2D::boundingBox()
{
    if (m_caches.boundingBox)
        return m_caches.boundingBox;
    if (setPixelCount() == 0)
        return std::nullopt;
    m_caches.boundingBox =
        m_tileCount == 0 && m_rleData ? boundingBoxFromRle() : boundingBoxFromTiles();
    return m_caches.boundingBox;
}

std::optional<DoubleRect> SegmentationMask2D::boundingBoxFromRle() const
{
    const std::int64_t total = m_width * m_height;
    std::int64_t minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    std::int64_t position = 0;
    bool set = false;
    for (const std::int64_t run : *m_rleData) {
        std::int64_t length = run;
        const std::int64_t end = position + length;
        if (end > total)
            length = total - position;
        if (set && length > 0) {
            std::int64_t at = position;
            std::int64_t left = length;
            while (left > 0) {
                const std::int64_t x = at % m_width;
                const std::int64_t y = at / m_width;
                const std::int64_t piece = std::min(m_width - x, left);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x + piece - 1);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                at += piece;
                left -= piece;
            }
        }
        if (end >= total)
            break;
        position = end;
        set = !set;
    }
    if (maxX < 0)
        return std::nullopt;
    return DoubleRect{double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
}

std::optional<DoubleRect> SegmentationMask2D::boundingBoxFromTiles() const
{
    std::int64_t minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        const Tile *tile = m_tiles[index].get();
        if (!tile)
            continue;
        std::uint64_t columns[8] = {};
        std::int64_t firstRow = -1;
        std::int64_t lastRow = -1;
        for (std::int64_t row = 0; row < kTileSize; ++row) {
            std::uint64_t any = 0;
            for (int word = 0; word < 8; ++word) {
                const std::uint64_t value =
                    mask_scan::loadWord(tile->data() + row * kTileSize + word * 8);
                columns[word] |= value;
                any |= value;
            }
            if (any) {
                if (firstRow < 0)
                    firstRow = row;
                lastRow = row;
            }
        }
        if (firstRow < 0)
            continue;
        int firstColumn = -1;
        int lastColumn = -1;
        for (int word = 0; word < 8; ++word) {
            if (!columns[word])
                continue;
            if (firstColumn < 0)
                firstColumn = word * 8 + __builtin_ctzll(columns[word]) / 8;
            lastColumn = word * 8 + (63 - __builtin_clzll(columns[word])) / 8;
        }
        const std::int64_t baseX = static_cast<std::int64_t>(index) % m_tilesPerRow * kTileSize;
        const std::int64_t baseY = static_cast<std::int64_t>(index) / m_tilesPerRow * kTileSize;
        minX = std::min(minX, baseX + firstColumn);
        maxX = std::max(maxX, baseX + lastColumn);
        minY = std::min(minY, baseY + firstRow);
        maxY = std::max(maxY, baseY + lastRow);
    }
    if (maxX < 0)
        return std::nullopt;
    return DoubleRect{double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
}

std::vector<std::int64_t> SegmentationMask2D::toRle() const
{
    const std::int64_t total = m_width * m_height;
    if (m_tileCount == 0)
        return m_rleData ? *m_rleData : std::vector<std::int64_t>{total};
    std::vector<std::int64_t> runs;
    std::int64_t lastEnd = 0;
    for (std::int64_t y = 0; y < m_height; ++y) {
        const std::int64_t rowStart = y * m_width;
        forEachSetRun(y, 0, m_width, [&](std::int64_t start, std::int64_t end) {
            const std::int64_t a = rowStart + start;
            const std::int64_t b = rowStart + end;
            if (!runs.empty() && a == lastEnd) {
                runs.back() += b - a;
            } else {
                runs.push_back(a - lastEnd);
                runs.push_back(b - a);
            }
            lastEnd = b;
        });
    }
    if (total - lastEnd > 0)
        runs.push_back(total - lastEnd);
    return runs;
}

bool SegmentationMask2D::contentEquals(SegmentationMask2D &other)
{
    if (m_width != other.m_width || m_height != other.m_height)
        return false;
    ensureTiles();
    other.ensureTiles();
    const std::size_t count = std::max(m_tiles.size(), other.m_tiles.size());
    for (std::size_t index = 0; index < count; ++index) {
        const Tile *mine = tileAt(static_cast<std::int64_t>(index));
        const Tile *theirs = other.tileAt(static_cast<std::int64_t>(index));
        if (!mine && !theirs)
            continue;
        if (!mine || !theirs) {
            if (!tileIsZero(mine ? *mine : *theirs))
                return false;
            continue;
        }
        if (std::memcmp(mine->data(), theirs->data(), kTileBytes) != 0)
            return false;
    }
    return true;
}

bool SegmentationMask2D::operator==(const SegmentationMask2D &other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_version == other.m_version;
}

std::size_t SegmentationMask2D::hash() const
{
    std::size_t seed = qHash(m_width);
    seed = seed * 31 + qHash(m_height);
    seed = seed * 31 + qHash(m_version);
    return seed;
}

void SegmentationMask2D::setPixel(std::int64_t x, std::int64_t y, bool value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    ensureTiles();
    if (getPixel(x, y) == value)
        return;
    setPixelInternal(x, y, value);
    invalidateCaches();
}

void SegmentationMask2D::clear()
{
    m_tiles.clear();
    m_tileCount = 0;
    invalidateCaches();
}

void SegmentationMask2D::requireSameSize(const SegmentationMask2D &other,
                                         const char *operation) const
{
    if (m_width != other.m_width || m_height != other.m_height)
        throw std::invalid_argument(std::string("Cannot ") + operation + " a mask of " +
                                    std::to_string(other.m_width) + " x " +
                                    std::to_string(other.m_height) + " with one of " +
                                    std::to_string(m_width) + " x " + std::to_string(m_height));
}

void SegmentationMask2D::union_(SegmentationMask2D &other)
{
    requireSameSize(other, "unite");
    ensureTiles();
    other.ensureTiles();
    for (std::size_t index = 0; index < other.m_tiles.size(); ++index) {
        const Tile *theirs = other.m_tiles[index].get();
        if (!theirs || tileIsZero(*theirs))
            continue;
        Tile *mine = tileAt(static_cast<std::int64_t>(index));
        if (!mine) {
            createTile(static_cast<std::int64_t>(index)) = *theirs;
            continue;
        }
        for (std::int64_t i = 0; i < kTileBytes; i += 8) {
            const std::uint64_t value =
                mask_scan::loadWord(mine->data() + i) | mask_scan::loadWord(theirs->data() + i);
            std::memcpy(mine->data() + i, &value, 8);
        }
    }
    invalidateCaches();
}

void SegmentationMask2D::intersect(SegmentationMask2D &other)
{
    requireSameSize(other, "intersect");
    ensureTiles();
    other.ensureTiles();
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        Tile *mine = m_tiles[index].get();
        if (!mine)
            continue;
        const Tile *theirs = other.tileAt(static_cast<std::int64_t>(index));
        if (!theirs) {
            removeTile(static_cast<std::int64_t>(index));
            continue;
        }
        for (std::int64_t i = 0; i < kTileBytes; i += 8) {
            const std::uint64_t value =
                mask_scan::loadWord(mine->data() + i) & mask_scan::loadWord(theirs->data() + i);
            std::memcpy(mine->data() + i, &value, 8);
        }
    }
    invalidateCaches();
}

void SegmentationMask2D::subtract(SegmentationMask2D &other)
{
    requireSameSize(other, "subtract");
    ensureTiles();
    other.ensureTiles();
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        Tile *mine = m_tiles[index].get();
        const Tile *theirs = other.tileAt(static_cast<std::int64_t>(index));
        if (!mine || !theirs)
            continue;
        for (std::int64_t i = 0; i < kTileBytes; i += 8) {
            const std::uint64_t value =
                mask_scan::loadWord(mine->data() + i) & ~mask_scan::loadWord(theirs->data() + i);
            std::memcpy(mine->data() + i, &value, 8);
        }
    }
    invalidateCaches();
}

SegmentationMask2D SegmentationMask2D::copy() const
{
    if (m_tileCount == 0 && !m_rleData)
        return empty(m_height, m_width);
    if (m_tileCount == 0)
        return SegmentationMask2D(m_height, m_width, *m_rleData, m_version);
    SegmentationMask2D result(m_height, m_width, std::nullopt, m_version);
    result.m_tiles.resize(m_tiles.size());
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        if (m_tiles[index]) {
            result.m_tiles[index] = acquireTile();
            *result.m_tiles[index] = *m_tiles[index];
        }
    }
    result.m_tileCount = m_tileCount;
    return result;
}

void SegmentationMask2D::unfreezePathCache()
{
    m_pathCacheFrozen = false;
    m_caches.fillPath.reset();
    m_caches.boundaryPath.reset();
}

void SegmentationMask2D::invalidateCaches()
{
    m_caches.boundingBox.reset();
    invalidateCachesKeepBoundingBox();
}

void SegmentationMask2D::invalidateCachesKeepBoundingBox()
{
    if (!m_pathCacheFrozen) {
        m_caches.fillPath.reset();
        m_caches.boundaryPath.reset();
    }
    m_caches.setPixelCount.reset();
    m_caches.labelAnchor.reset();
    m_rleData.reset();
    ++m_version;
}

void SegmentationMask2D::expandBoundingBox(std::int64_t minX, std::int64_t minY, std::int64_t maxX,
                                           std::int64_t maxY)
{
    // Without a cached box the changed area alone would miss earlier pixels; the box then
    // stays absent and the next read computes it from all the content.
    if (!m_caches.boundingBox)
        return;
    auto &box = *m_caches.boundingBox;
    box.left = std::min(box.left, double(minX));
    box.top = std::min(box.top, double(minY));
    box.right = std::max(box.right, double(maxX + 1));
    box.bottom = std::max(box.bottom, double(maxY + 1));
}

} // namespace kestrum::common
