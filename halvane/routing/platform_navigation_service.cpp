#include "halvane/routing/platform_navigation_service.h"

namespace halvane {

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
