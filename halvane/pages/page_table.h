#pragma once

#include "halvane/shell/route_page_content.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace halvane {

struct PageServices;

// One row of the page table: the exact route path class (its type and name) and the maker of
// its page. A maker receives a path of that class.
struct PageTableRow
{
    std::type_index pathType;
    QString pathClass;
    std::function<RoutePageContentPtr(const RoutePathPtr &path)> make;
};

// Every path class of the route table and its page, one row each in route-table order,
// keyed by the path's type: the pages the app has (see page_table.cpp), the not-found page
// for the others. The pages that use the app's services (sign-in, sign-out, outside links)
// read them from the root's PageServices when they are made; once the root is gone they show
// the not-found page or do nothing.
class PageTable final
{
public:
    explicit PageTable(std::weak_ptr<const PageServices> services = {});

    [[nodiscard]] const std::vector<PageTableRow> &rows() const { return m_rows; }

    // The page of one route path, chosen by the path's exact type. Throws
    // std::invalid_argument "Cannot build content for path: <class>" for a class without a
    // row.
    [[nodiscard]] RoutePageContentPtr pageContent(const RoutePathPtr &path) const;

private:
    std::vector<PageTableRow> m_rows;
    std::unordered_map<std::type_index, std::size_t> m_rowByType;
};

// The not-found page for `path`; also what paths of pages not yet in the app show.
[[nodiscard]] RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path);

} // namespace halvane
