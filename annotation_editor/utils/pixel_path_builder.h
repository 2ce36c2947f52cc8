#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace annotation_editor {

// A horizontal run of painted pixels in one row, both columns inclusive.
struct PixelRun
{
    int first = 0;
    int last = 0;

    bool operator==(const PixelRun &) const = default;
};

// One row of a brush disc: the row offset and the column offsets of its ends.
struct PixelRowSpan
{
    int rowOffset = 0;
    int firstOffset = 0;
    int lastOffset = 0;

    bool operator==(const PixelRowSpan &) const = default;
};

// Painted pixels as runs per row. Rows keep the order in which they were first touched; the
// runs of a row are sorted by first column, disjoint and never adjacent (touching runs are
// one run).
class PixelRowRuns final
{
public:
    // Adds the columns first..last of the row; nothing when last < first.
    void addRun(int row, int first, int last);
    void addPixel(int row, int column);
    // Adds every row span of a disc centred on the pixel (cx, cy).
    void addDisc(int cx, int cy, const std::vector<PixelRowSpan> &spans);

    [[nodiscard]] bool isEmpty() const { return m_rowOrder.empty(); }
    [[nodiscard]] const std::vector<int> &rows() const { return m_rowOrder; }
    // Empty for a row never touched.
    [[nodiscard]] std::vector<PixelRun> runs(int row) const;
    // One rectangle per run: left = first, top = row, right = last + 1, bottom = row + 1.
    [[nodiscard]] QPainterPath toPath() const;

private:
    // A row of the dense window. Most rows of a stroke hold one run, kept inline so that
    // widening it (the usual step while painting) touches no other memory.
    struct RowSlot
    {
        enum class Kind : unsigned char { untouched, single, several };
        Kind kind = Kind::untouched;
        // The index in `several` of the run widened or added last.
        std::uint32_t lastWidened = 0;
        PixelRun single;
        // The runs when kind is several.
        std::vector<PixelRun> several;
    };

    // Adds first..last (first <= last) to a dense row, marking it touched.
    void addRunToSlot(RowSlot &slot, int row, int first, int last);
    std::vector<PixelRun> &sparseRow(int row);
    [[nodiscard]] const RowSlot *findDenseRow(int row) const;
    // Grows the dense window to hold the rows first..last; false when it would get too big.
    bool coverDenseRows(long long first, long long last);
    [[nodiscard]] RowSlot &denseSlot(int row);

    std::vector<int> m_rowOrder;
    // A stroke touches neighbouring rows, so rows live in a window indexed by row (grown
    // geometrically at either end) while it spans at most kMaxDenseRows; rows beyond it go to
    // the map.
    static constexpr long long kMaxDenseRows = 1 << 16;
    int m_denseFirstRow = 0;
    std::vector<RowSlot> m_dense;
    std::unordered_map<int, std::vector<PixelRun>> m_sparseRuns;
};

// Vector paths of whole pixels for the segmentation brush, so that what the board shows while
// painting covers exactly the pixels the stroke sets in the mask. A disc of radius r is the
// pixels (dx, dy) with |dy| <= r and |dx| <= floor(sqrt(r*r - dy*dy)); radius 0 is one pixel.
namespace pixel_path_builder {

// The disc's rows from dy = -r to r. Computed once per radius and kept for the program's life.
[[nodiscard]] const std::vector<PixelRowSpan> &circleRowSpans(int radius);
// The pixels painted by a disc at every point (rounded to the nearest pixel, halves away from
// zero); points beyond a billion pixels or not finite paint nothing.
[[nodiscard]] PixelRowRuns strokeRowRuns(const std::vector<QPointF> &points, int radius);
// The stroke's runs as one path; none for no points or no painted pixel.
[[nodiscard]] std::optional<QPainterPath> buildStrokePath(const std::vector<QPointF> &points,
                                                          int radius);
// One rectangle per disc row around the centre pixel (the pixel itself for radius 0).
[[nodiscard]] QPainterPath buildCirclePath(int x, int y, int radius);

} // namespace pixel_path_builder

} // namespace annotation_editor
