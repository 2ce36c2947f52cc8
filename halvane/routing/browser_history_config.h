#pragma once

#include <variant>

namespace halvane {

// Report the new address to the platform's navigation service; `replace` replaces the current
// history entry instead of adding one.
struct AddToBrowserHistory
{
    bool replace = false;
    bool operator==(const AddToBrowserHistory &) const = default;
};

// Do not report the new address.
struct DoNotAddToBrowserHistory
{
    bool operator==(const DoNotAddToBrowserHistory &) const = default;
};

// Whether a navigation reports its address to the platform's navigation service.
using BrowserHistoryConfig = std::variant<AddToBrowserHistory, DoNotAddToBrowserHistory>;

} // namespace halvane
