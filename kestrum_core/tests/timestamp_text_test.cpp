#include "kestrum_core/time/timestamp_text.h"

#include <gtest/gtest.h>

#include <limits>

using kestrum::core::timestampText;
using kestrum::core::timestampTextFromNanoseconds;
using kestrum::core::TimestampTextStyle;

namespace {

struct TimestampTextCase
{
    std::int64_t nanoseconds;
    TimestampTextStyle style;
    const char *expected;
};

constexpr std::int64_t nsPerMs = 1'000'000;
constexpr TimestampTextStyle playbackStyle{};
constexpr TimestampTextStyle timelineStyle{.keepSign = true, .hours = true};

} // namespace

TEST(TimestampText, WritesEachStyleWithTruncatedUnits)
{
    const TimestampTextCase cases[] = {
        {0, playbackStyle, "00:00.000"},
        {65'250 * nsPerMs, playbackStyle, "01:05.250"},
        // Minutes are not wrapped in the playback style.
        {4'523'007 * nsPerMs, playbackStyle, "75:23.007"},
        {-1'500 * nsPerMs, playbackStyle, "00:00.000"},
        // Truncated, not rounded.
        {999'999'999, playbackStyle, "00:00.999"},
        {0, timelineStyle, "00:00.000"},
        {-1'500 * nsPerMs, timelineStyle, "-00:01.500"},
        {3'600'000 * nsPerMs, timelineStyle, "01:00:00.000"},
        {(3'600'000 + 60'000 + 5'250) * nsPerMs, timelineStyle, "01:01:05.250"},
        {3'599'999 * nsPerMs, timelineStyle, "59:59.999"},
        // Less than a millisecond below zero is still zero, without a sign.
        {-500'000, timelineStyle, "00:00.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nanoseconds);
        EXPECT_EQ(timestampTextFromNanoseconds(c.nanoseconds, c.style).toStdString(), c.expected);
        if (c.nanoseconds % nsPerMs == 0) {
            EXPECT_EQ(timestampText(c.nanoseconds / nsPerMs, c.style).toStdString(), c.expected);
        }
    }
}

TEST(TimestampText, ExtremeValuesDoNotOverflow)
{
    const auto lowest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(timestampText(lowest).toStdString(), "00:00.000");
    EXPECT_TRUE(timestampText(lowest, timelineStyle).startsWith(QLatin1Char('-')));
    EXPECT_TRUE(timestampTextFromNanoseconds(lowest, timelineStyle).startsWith(QLatin1Char('-')));
    EXPECT_FALSE(timestampText(std::numeric_limits<std::int64_t>::max()).isEmpty());
}
