#pragma once

#include <QString>

#include <string>

namespace kestrum::common {

// What kind of figure a polygon graph represents.
enum class Polyline2dType {
    // One closed ring; complete with at least 3 vertices.
    singleLineClosed,
    // One open line; complete with at least 2 vertices.
    singleLineOpen,
    // Any graph; complete when every vertex has an edge.
    complex,
};

// The wire name: "singleLineClosed", "singleLineOpen" or "complex".
[[nodiscard]] std::string polyline2dTypeName(Polyline2dType type);
// "Polyline2dType." followed by the wire name.
[[nodiscard]] QString toString(Polyline2dType type);

namespace polyline2d_type_serializer {
// The type of an exact, case-sensitive wire name; FormatException "Unknown polyline type: "
// followed by the text otherwise.
[[nodiscard]] Polyline2dType fromJsonValue(const std::string &text);
} // namespace polyline2d_type_serializer

} // namespace kestrum::common
