#pragma once

#include <cstdint>

namespace kestrum::common {

// The mapping between time (ns) and horizontal pixels of one layered timeline, built by the
// timeline view on every layout and handed to every painter and gesture. Pixel maths works on
// offsets from the window's start, so epoch times beyond 2^53 keep their precision.
struct TimelineGeometry
{
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t visibleStart = 0;
    std::int64_t visibleEnd = 0;
    double labelWidth = 0;
    double trackWidth = 0;

    // Not clamped: times outside the window lie left of 0 or right of the track width.
    [[nodiscard]] double xForTime(std::int64_t time) const;
    // Not clamped either.
    [[nodiscard]] std::int64_t timeForX(double x) const;
    [[nodiscard]] double pixelsPerNs() const;

    // Value equality; reals compare numerically, so a NaN field never equals itself.
    bool operator==(const TimelineGeometry &) const = default;
};

// Hands a geometry down to the timeline's painters; they are told only about real changes.
struct TimelineGeometryScope
{
    TimelineGeometry geometry;

    // True exactly when this geometry differs from the old scope's: by value over all six
    // fields, where a NaN field always counts as a change.
    [[nodiscard]] bool updateShouldNotify(const TimelineGeometryScope &old) const
    {
        return &old != this && !(geometry == old.geometry);
    }
};

} // namespace kestrum::common
