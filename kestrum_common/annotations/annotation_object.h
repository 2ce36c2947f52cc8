#pragma once

#include <QString>

#include <cstdint>

namespace kestrum::common {

// The object class (label) that an annotation names.
struct AnnotationObject
{
    // Colour of objects read from polygon and polyline JSON, task configurations and object
    // texts (32-bit ARGB).
    static constexpr std::uint32_t kDefaultColor = 0xFFA422E1u;

    QString objectName;
    QString objectNamePlural;
    std::uint32_t color = kDefaultColor;
    bool isCountable = false;

    bool operator==(const AnnotationObject &) const = default;
};

} // namespace kestrum::common
