#include "halvane/services/layout/fullscreen_checker.h"

#include "platform/console/console_print.h"

namespace halvane::services {

FullscreenChecker::FullscreenChecker(bool mobilePlatform, QObject *parent)
    : QObject(parent), m_mobilePlatform(mobilePlatform)
{}

void FullscreenChecker::initialize()
{
    if (!m_mobilePlatform) {
        platform::debugPrint(QStringLiteral("Fullscreen service: Platform not supported"));
        return;
    }
    m_fullscreen = false;
    if (!m_disposed)
        Q_EMIT fullscreenChanged(false);
}

void FullscreenChecker::dispose()
{
    m_disposed = true;
}

} // namespace halvane::services
