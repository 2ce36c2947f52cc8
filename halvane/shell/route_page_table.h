#pragma once

#include "halvane/shell/route_page_content.h"

#include <functional>

namespace halvane {

// The page table as the shell sees it: the page content of one route path. The root fills it
// with the app's page table (pages/page_table.h) through ShellServices; the app container
// asks it for every path of the route stack it shows, and tests give their own.
using RoutePageTable = std::function<RoutePageContentPtr(const RoutePathPtr &path)>;

} // namespace halvane
