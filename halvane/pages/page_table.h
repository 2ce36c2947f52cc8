#pragma once

#include "halvane/shell/route_page_content.h"

#include <QString>

#include <functional>
#include <typeindex>
#include <vector>

namespace halvane {

// One row of the page table: the exact route path class (its type and name) and the maker of
// its page. A maker receives a path of that class.
struct PageTableRow
{
    std::type_index pathType;
    QString pathClass;
    std::function<RoutePageContentPtr(const RoutePathPtr &path)> make;
};

// Every path class of the route table and its page, one row each, in route-table order: the
// pages the app has (see page_table.cpp), the not-found page for the others.
[[nodiscard]] const std::vector<PageTableRow> &pageTableRows();

// The page of one route path, chosen by the path's exact type. Throws std::invalid_argument
// "Cannot build content for path: <class>" for a class without a row.
[[nodiscard]] RoutePageContentPtr getPageContent(const RoutePathPtr &path);

// The not-found page for `path`; also what paths of pages not yet in the app show.
[[nodiscard]] RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path);

} // namespace halvane
