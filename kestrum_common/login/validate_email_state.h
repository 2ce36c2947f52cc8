#pragma once

#include "kestrum_core/async/async_resource.h"

namespace kestrum::common {

// Whether an e-mail address belongs to a coworker account: the answer, an in-progress flag
// and the failure of the last check.
struct ValidateEmailState
{
    core::AsyncResource<bool> exists;
    bool operator==(const ValidateEmailState &) const = default;
};

} // namespace kestrum::common
