#pragma once

#include <array>

namespace kestrum::common {

// A box turned about the vertical axis only: length runs along (cos yaw, sin yaw, 0), width
// along (-sin yaw, cos yaw, 0), height along z.
struct OrientedHorizontalBox
{
    std::array<double, 3> center{0.0, 0.0, 0.0};
    double length = 0;
    double width = 0;
    double height = 0;
    double yaw = 0;

    bool operator==(const OrientedHorizontalBox &) const = default;
};

} // namespace kestrum::common
