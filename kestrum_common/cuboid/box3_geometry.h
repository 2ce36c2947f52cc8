#pragma once

#include "kestrum_common/lidar/box3.h"

#include <QString>

#include <array>
#include <optional>

namespace kestrum::common {

// Geometry of the axis-aligned Box3 value. Sizes and centre are cheap and computed on each
// call, so a translated box never reports a stale centre.
namespace box3 {

using Vec3 = std::array<double, 3>;

// Like Box3::fromCorners, but a NaN on an axis makes both bounds of that axis NaN and -0
// counts as smaller than +0.
[[nodiscard]] Box3 fromCornersStrict(const Vec3 &a, const Vec3 &b);

[[nodiscard]] double sizeX(const Box3 &box);
[[nodiscard]] double sizeY(const Box3 &box);
[[nodiscard]] double sizeZ(const Box3 &box);
[[nodiscard]] Vec3 center(const Box3 &box);
// The largest of the three sizes; NaN when a size is NaN.
[[nodiscard]] double biggestSide(const Box3 &box);

// Inclusive on every axis; any NaN gives false.
[[nodiscard]] bool contains(const Box3 &box, double x, double y, double z);
// Boxes that only touch intersect; any NaN gives false.
[[nodiscard]] bool intersects(const Box3 &a, const Box3 &b);
void translate(Box3 &box, const Vec3 &offset);

// Reads the text form Box3::toText writes (six numbers joined by ":"); nothing for any other
// text.
[[nodiscard]] std::optional<Box3> fromText(const QString &text);

} // namespace box3

} // namespace kestrum::common
