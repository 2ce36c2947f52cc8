#pragma once

#include <QString>

#include <cstdint>

namespace kestrum::core {

// How a time offset is written. The default is the playback style: total minutes (at
// least two digits, never wrapped at 60), seconds and milliseconds, MM:SS.mmm, with
// negative offsets written as zero.
struct TimestampTextStyle
{
    // Write a leading "-" for negative offsets instead of clamping them to zero.
    bool keepSign = false;
    // From one hour on, write hours in front (HH:MM:SS.mmm) and wrap minutes at 60.
    bool hours = false;
};

// Every unit is truncated, never rounded.
[[nodiscard]] QString timestampText(std::int64_t milliseconds, TimestampTextStyle style = {});
[[nodiscard]] QString timestampTextFromNanoseconds(std::int64_t nanoseconds,
                                                   TimestampTextStyle style = {});

} // namespace kestrum::core
