#pragma once

#include "halvane/shell/route_page_content.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace halvane {

struct PageServices;

// One row of the page table: the exact route path class (its class name) and the maker of
// its page. A maker receives the path of that class.
struct PageTableRow
{
    QString pathClass;
    std::function<RoutePageContentPtr(const RoutePathPtr &path)> make;
};

// Every route path class and its page, one row each (see page_table.cpp). The pages that use
// the app's services (sign-in, sign-out, outside links) read them from the root's
// PageServices when they are made; once the root is gone they show the not-found page or do
// nothing.
class PageTable final
{
public:
    explicit PageTable(std::weak_ptr<const PageServices> services = {});

    [[nodiscard]] const std::vector<PageTableRow> &rows() const { return m_rows; }

    // The page of one route path, chosen by the path's exact class. Throws
    // std::invalid_argument "Cannot build content for path: <class>" for a class without a
    // row.
    [[nodiscard]] RoutePageContentPtr pageContent(const RoutePathPtr &path) const;

private:
    std::vector<PageTableRow> m_rows;
};

// The not-found page for `path`; also what paths of pages not yet in the app show.
[[nodiscard]] RoutePageContentPtr notFoundPageContent(const RoutePathPtr &path);

} // namespace halvane
