#include "kestrum_core/utils/platform_checker.h"

#include <QSysInfo>

namespace kestrum::core {

PlatformChecker::PlatformChecker()
{
    const QString kernel = QSysInfo::kernelType();
    const QString product = QSysInfo::productType();
    if (kernel == QLatin1String("winnt"))
        m_platformName = QStringLiteral("windows");
    else if (product == QLatin1String("macos") || product == QLatin1String("osx"))
        m_platformName = QStringLiteral("macos");
    else if (product == QLatin1String("android") || product == QLatin1String("ios"))
        m_platformName = product;
    else if (kernel == QLatin1String("linux"))
        m_platformName = QStringLiteral("linux");
    else
        m_platformName = kernel;
    m_isDesktop = m_platformName == QLatin1String("windows") || m_platformName == QLatin1String("macos")
                  || m_platformName == QLatin1String("linux") || kernel.endsWith(QLatin1String("bsd"));
}

const PlatformChecker &PlatformChecker::instance()
{
    static const PlatformChecker checker;
    return checker;
}

} // namespace kestrum::core
