#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestrum::common {

// Ear-clipping triangulation of a polygon with holes. `coordinates` holds x, y per vertex:
// the outer ring first, then each hole; `holeStarts` gives the vertex number where each hole
// begins. Returns vertex numbers, three per triangle (empty for a degenerate polygon).
[[nodiscard]] std::vector<std::uint32_t> earClip(std::span<const double> coordinates,
                                                 std::span<const std::uint32_t> holeStarts = {});

} // namespace kestrum::common
