#pragma once

#include "halvane/shell/route_page_content.h"

#include <QString>

#include <functional>
#include <vector>

namespace halvane {

// One row of the page table: the exact route path class (its class name) and the maker of
// its page. A maker receives the path of that class.
struct PageTableRow
{
    QString pathClass;
    std::function<RoutePageContentPtr(const RoutePathPtr &path)> make;
};

// Every route path class and its page, one row each (see page_table.cpp).
[[nodiscard]] const std::vector<PageTableRow> &pageTableRows();

// The page of one route path, chosen by the path's exact class. Throws std::invalid_argument
// "Cannot build content for path: <class>" for a class without a row.
[[nodiscard]] RoutePageContentPtr getPageContent(const RoutePathPtr &path);

// The not-found page for `path`; also what paths of pages not yet in the app show.
[[nodiscard]] RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path);

} // namespace halvane
