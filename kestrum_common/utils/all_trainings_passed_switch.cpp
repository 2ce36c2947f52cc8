#include "kestrum_common/utils/all_trainings_passed_switch.h"

#include <atomic>

namespace kestrum::common::debug_switches {

namespace {
std::atomic<bool> allTrainingsPassedValue{false};
}

bool allTrainingsPassed()
{
    return allTrainingsPassedValue.load(std::memory_order_relaxed);
}

void setAllTrainingsPassed(bool value)
{
    allTrainingsPassedValue.store(value, std::memory_order_relaxed);
}

void flipAllTrainingsPassed()
{
    bool current = allTrainingsPassedValue.load(std::memory_order_relaxed);
    while (!allTrainingsPassedValue.compare_exchange_weak(current, !current,
                                                          std::memory_order_relaxed)) {
    }
}

} // namespace kestrum::common::debug_switches
