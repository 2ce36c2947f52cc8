#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <utility>

namespace halvane {

// One vertical edge of an image-space cuboid: its x, its two y positions and an optional
// second pair.
struct Edge
{
    double x = 0;
    std::pair<double, double> yy;
    std::optional<std::pair<double, double>> xz;

    bool operator==(const Edge &) const = default;
};

class EdgeSerializer
{
public:
    // Reads "x", "yy" and the optional "xz" (numbers or numeric texts). A missing or
    // malformed member throws FormatException "Unable to parse to Edge. Invalid JSON".
    [[nodiscard]] static Edge fromJson(const nlohmann::ordered_json &json);
};

class BoxDataSerializer
{
public:
    // {"left", "top", "width", "height"} in this order.
    [[nodiscard]] static nlohmann::ordered_json toJson(double left, double top, double width,
                                                       double height);

    // Any box record with left, top, width and height members (the annotation's BoxData).
    template <typename Box> [[nodiscard]] static auto toJson(const Box &box)
    {
        return toJson(box.left, box.top, box.width, box.height);
    }
};

} // namespace halvane
