#include "halvane/routing/platform_navigation_service.h"

namespace halvane {

PlatformNavigationService &PlatformNavigationService::instance()
{
    static PlatformNavigationService service;
    return service;
}

void PlatformNavigationService::selectMultiEntryHistory()
{
    m_multiEntry = true;
}

void PlatformNavigationService::reportLocation(const QUrl &location, bool replace)
{
    m_lastLocation = location;
    Q_EMIT locationReported(location, replace);
}

} // namespace halvane
