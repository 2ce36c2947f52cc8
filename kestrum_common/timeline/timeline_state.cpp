#include "kestrum_common/timeline/timeline_state.h"

#include "kestrum_core/time/timestamp_text.h"

#include <QHashFunctions>

namespace kestrum::common {

QString defaultTimeFormatter(std::int64_t nanoseconds)
{
    return core::timestampTextFromNanoseconds(nanoseconds, {.keepSign = true, .hours = true});
}

std::size_t qHash(const TimelineState &state, std::size_t seed)
{
    return qHashMulti(seed, state.startTime, state.endTime, state.currentTime, state.isPlaying,
                      state.speed, state.isLooping, state.isBuffering, state.bufferedStartTime,
                      state.bufferedTime, state.viewport.visibleStart, state.viewport.visibleEnd);
}

} // namespace kestrum::common
