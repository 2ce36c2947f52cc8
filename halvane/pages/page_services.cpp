#include "halvane/pages/page_services.h"

namespace halvane {

namespace {
const PageServices *g_services = nullptr;
}

void setPageServices(const PageServices *services)
{
    g_services = services;
}

const PageServices *pageServices()
{
    return g_services;
}

} // namespace halvane
