#pragma once

#include "kestrum_common/mask/mask_path.h"
#include "kestrum_common/mask/mask_row_ranges.h"
#include "kestrum_common/utils/geometry_point.h"
#include "kestrum_common/utils/geometry_rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrum::common {

// The binary mask of one object over one image: width x height pixels, each set or clear.
//
// A mask is compact (a run-length list) until an operation touches single pixels; then it is
// expanded into sparse 64 x 64 byte tiles, which are authoritative from then on. Derived
// values (count, bounding box, paths, label anchor) are cached and dropped on every change;
// `version` rises by 1 with each change so holders can tell that it changed.
//
// Masks are mutable and passed by reference (shared_ptr) between figures, undo entries and
// caches; whoever needs the previous pixels keeps a copy(). Not for use from two threads at
// once: even reading operations fill caches in place.
class SegmentationMask2D final
{
public:
    static constexpr std::int64_t kTileSize = 64;
    static constexpr std::int64_t kTileBytes = kTileSize * kTileSize;
    // Largest accepted width or height, and pixel count: bounds the tile table of a mask
    // made from outside input.
    static constexpr std::int64_t kMaxExtent = std::int64_t(1) << 17;
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 32;
    using Tile = std::array<std::uint8_t, kTileBytes>;

    // std::invalid_argument for a width or height below 1 or above the limits, and for an
    // invalid run list (see validateRuns).
    SegmentationMask2D(std::int64_t height, std::int64_t width,
                       std::optional<std::vector<std::int64_t>> rleData = std::nullopt,
                       std::int64_t version = 0);
    SegmentationMask2D(SegmentationMask2D &&) noexcept;
    SegmentationMask2D &operator=(SegmentationMask2D &&) noexcept;
    SegmentationMask2D(const SegmentationMask2D &) = delete;
    SegmentationMask2D &operator=(const SegmentationMask2D &) = delete;
    ~SegmentationMask2D();

    // All clear: runs [width x height].
    [[nodiscard]] static SegmentationMask2D empty(std::int64_t height, std::int64_t width);
    // All set: runs [0, width x height].
    [[nodiscard]] static SegmentationMask2D full(std::int64_t height, std::int64_t width);
    // A copy of the runs, validated.
    [[nodiscard]] static SegmentationMask2D
    fromRle(std::int64_t height, std::span<const std::int64_t> runs, std::int64_t width);

    // std::invalid_argument unless every run is >= 0 and the runs add up to at most
    // width x height (fewer leave the last pixels clear).
    static void validateRuns(std::span<const std::int64_t> runs, std::int64_t width,
                             std::int64_t height);

    [[nodiscard]] std::int64_t width() const { return m_width; }
    [[nodiscard]] std::int64_t height() const { return m_height; }
    [[nodiscard]] std::int64_t tilesPerRow() const { return m_tilesPerRow; }
    [[nodiscard]] std::int64_t version() const { return m_version; }
    [[nodiscard]] const std::optional<std::vector<std::int64_t>> &rleData() const
    {
        return m_rleData;
    }
    [[nodiscard]] std::size_t tileCount() const { return m_tileCount; }
    [[nodiscard]] bool hasTile(std::int64_t index) const;
    [[nodiscard]] bool isPathCacheFrozen() const { return m_pathCacheFrozen; }

    // Sets, on top of the current tiles, every pixel whose byte in the row-major raster of
    // width x height bytes is not 0, and drops the runs. No invalidation (used to build a
    // mask fresh from empty()). std::invalid_argument for a raster of another size.
    void expandRasterToTiles(std::span<const std::uint8_t> bytes);

    // --- Pixels and derived values ---
    // False outside the image; otherwise expands the mask and reads the pixel.
    [[nodiscard]] bool isSet(std::int64_t x, std::int64_t y);
    [[nodiscard]] std::int64_t setPixelCount();
    [[nodiscard]] bool isNotEmpty() { return setPixelCount() != 0; }
    // The smallest integer rectangle holding every set pixel (right, bottom exclusive).
    [[nodiscard]] std::optional<DoubleRect> boundingBox();
    [[nodiscard]] std::vector<std::int64_t> toRle() const;
    // Same size and the same set pixels (both masks are expanded).
    [[nodiscard]] bool contentEquals(SegmentationMask2D &other);
    // Same width, height and version: tells whether a mask changed since a copy was taken.
    bool operator==(const SegmentationMask2D &other) const;
    [[nodiscard]] std::size_t hash() const;

    // --- Changes ---
    // Nothing outside the image; invalidates only when the pixel changes.
    void setPixel(std::int64_t x, std::int64_t y, bool value);
    void clear();
    // In-place set operations. std::invalid_argument for a mask of another size.
    void union_(SegmentationMask2D &other);
    void intersect(SegmentationMask2D &other);
    void subtract(SegmentationMask2D &other);
    [[nodiscard]] SegmentationMask2D copy() const;

    // While frozen, changes keep the two cached paths (they show the moment of the freeze).
    void freezePathCache() { m_pathCacheFrozen = true; }
    // Unfreezes and drops both paths so that the next paint rebuilds them.
    void unfreezePathCache();

    // --- Drawing ---
    // Sets every pixel whose centre row crosses the polygon (closed implicitly); returns the
    // changed area or nothing when no pixel was written.
    std::optional<DoubleRect> fillPolygon(std::span<const Point2d> points);
    // Clears the set pixels inside the polygon; returns the area of the cleared pixels.
    std::optional<DoubleRect> clearPolygon(std::span<const Point2d> points);
    void fillCircle(std::int64_t centreX, std::int64_t centreY, std::int64_t radius);
    void clearCircle(std::int64_t centreX, std::int64_t centreY, std::int64_t radius);

    // --- Morphology ---
    // One pass of four-neighbour erosion (the image border counts as set).
    void erode();
    // One pass of four-neighbour dilation.
    void dilate();
    // A new mask grown by a square of side 2 radius + 1; this mask keeps its pixels.
    [[nodiscard]] SegmentationMask2D dilated(std::int64_t radius);
    // Sets every clear pixel of the bounding box that no clear path joins to the box's edge;
    // returns how many.
    std::int64_t fillHoles();

    // --- Outlines ---
    // Rectangles covering every set pixel (cached; built from the runs while compact).
    const MaskPath &toPath();
    // Rectangles covering every boundary pixel: set, with a 4-neighbour clear or outside.
    const MaskPath &toBoundaryPath();
    // The most interior sampled pixel centre, where the label goes (cached).
    std::optional<Point2d> labelAnchor();

    // The set pixels as per-row ranges, from the runs or the tiles, without expanding.
    [[nodiscard]] MaskRowRanges rowRanges();

private:
    // Returns a tile to the tile pool of the calling thread.
    struct TileRelease
    {
        void operator()(Tile *tile) const noexcept;
    };
    using TilePointer = std::unique_ptr<Tile, TileRelease>;
    [[nodiscard]] static TilePointer acquireTile();

    // Derived values; all absent after an invalidation (the paths survive while frozen).
    struct Caches
    {
        std::optional<MaskPath> fillPath;
        std::optional<MaskPath> boundaryPath;
        std::optional<DoubleRect> boundingBox;
        std::optional<std::int64_t> setPixelCount;
        std::optional<Point2d> labelAnchor;
    };

    // Tile storage and pixel primitives (no bounds checks, no invalidation).
    void ensureTiles();
    [[nodiscard]] bool getPixel(std::int64_t x, std::int64_t y) const;
    void setPixelInternal(std::int64_t x, std::int64_t y, bool value);
    [[nodiscard]] Tile *tileAt(std::int64_t index) const;
    Tile &createTile(std::int64_t index);
    void removeTile(std::int64_t index);
    // Writes `value` to the pixels [x0, x1) of row y (x0 < x1, inside the image).
    void writeSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, bool value);
    // Calls visit(start, end) for each maximal run of set pixels in [x0, x1) of row y.
    template <typename Visit>
    void forEachSetRun(std::int64_t y, std::int64_t x0, std::int64_t x1, Visit &&visit) const;
    // Copies the pixels [x0, x0 + columns) of row y as 0/1 bytes; writes such rows back
    // (creating tiles only where a set byte lands).
    void readRow(std::int64_t x0, std::int64_t y, std::int64_t columns, std::uint8_t *out) const;
    void writeRegion(std::int64_t x0, std::int64_t y0, std::int64_t columns, std::int64_t rows,
                     const std::uint8_t *bytes);
    [[nodiscard]] std::int64_t tileRows() const { return (m_height + kTileSize - 1) / kTileSize; }
    void requireSameSize(const SegmentationMask2D &other, const char *operation) const;

    void invalidateCaches();
    void invalidateCachesKeepBoundingBox();
    void expandBoundingBox(std::int64_t minX, std::int64_t minY, std::int64_t maxX,
                           std::int64_t maxY);

    [[nodiscard]] std::optional<DoubleRect> boundingBoxFromTiles() const;
    [[nodiscard]] std::optional<DoubleRect> boundingBoxFromRle() const;
    [[nodiscard]] MaskPath pathFromTiles();
    [[nodiscard]] MaskRowRanges rowRangesFromTiles();

    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    std::int64_t m_tilesPerRow = 0;
    std::int64_t m_version = 0;
    // Indexed by tile index; empty until the first tile exists. Bytes hold 0 or 1, and bytes
    // of edge tiles that lie outside the image stay 0.
    std::vector<TilePointer> m_tiles;
    std::size_t m_tileCount = 0;
    std::optional<std::vector<std::int64_t>> m_rleData;
    Caches m_caches;
    bool m_pathCacheFrozen = false;
};

} // namespace kestrum::common
