#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace kestrum::common {

namespace log_time_detail {
// Raises the nesting level, prints "<tabs> <label> | start" and gives the start time (ms).
std::int64_t begin(const QString &label);
// Prints "<tabs> <label> | time: H:MM:SS.ffffff" and lowers the nesting level.
void end(const QString &label, std::int64_t startMs);
void reportFailure(const std::exception_ptr &error);
// The current nesting level (0 outside any timed call).
int depth();
} // namespace log_time_detail

// Duration text with hours, two-digit minutes and seconds and six fraction digits
// (12 ms gives 0:00:00.012000).
[[nodiscard]] QString durationText(std::int64_t microseconds);

// Runs the function, printing a start line and an end line with the elapsed wall-clock time;
// lines are indented one tab per nesting level. A failure is reported, the end line still
// printed, and the failure rethrown. Synchronous only: timed calls must not interleave.
template <typename Function> decltype(auto) logTimeSync(Function &&function, const QString &label)
{
    const std::int64_t start = log_time_detail::begin(label);
    try {
        if constexpr (std::is_void_v<decltype(function())>) {
            std::forward<Function>(function)();
            log_time_detail::end(label, start);
        } else {
            auto result = std::forward<Function>(function)();
            log_time_detail::end(label, start);
            return result;
        }
    } catch (...) {
        log_time_detail::reportFailure(std::current_exception());
        log_time_detail::end(label, start);
        throw;
    }
}

} // namespace kestrum::common
