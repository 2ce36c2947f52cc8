#pragma once

#include <QString>

#include <array>

namespace kestrum::common {

// An axis-aligned 3D box given by its minimum and maximum corners. A plain value: it is held,
// compared and written as text; geometry operations belong to the users that need them.
struct Box3
{
    std::array<double, 3> min{0.0, 0.0, 0.0};
    std::array<double, 3> max{0.0, 0.0, 0.0};

    // The box spanned by two corners in any order (per axis the smaller and the larger value).
    [[nodiscard]] static Box3 fromCorners(const std::array<double, 3> &a,
                                          const std::array<double, 3> &b);

    // min x, y, z and max x, y, z, each as the shortest decimal text that reads back to the
    // same number (a whole number keeps ".0"), joined by ":".
    [[nodiscard]] QString toText() const;

    bool operator==(const Box3 &) const = default;
};

} // namespace kestrum::common
