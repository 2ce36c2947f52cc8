#pragma once

#include <QString>

namespace halvane::services {

// The app's package as the platform reports it.
struct AppPackageInfo
{
    QString version;
    QString buildNumber;
};

} // namespace halvane::services
