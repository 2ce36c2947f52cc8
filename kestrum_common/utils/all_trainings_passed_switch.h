#pragma once

namespace kestrum::common::debug_switches {

// The process-wide "all trainings passed" switch: off at start; while on, every learning
// module counts as completed. The toolbar flips it each time the staff debug flag of the
// same name changes.
[[nodiscard]] bool allTrainingsPassed();
void setAllTrainingsPassed(bool value);
void flipAllTrainingsPassed();

} // namespace kestrum::common::debug_switches
