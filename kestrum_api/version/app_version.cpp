#include "app_version.h"

#include <QCoreApplication>

namespace kestrum::api {

AppVersionProvider applicationVersionProvider()
{
    return [] { return QCoreApplication::applicationVersion(); };
}

} // namespace kestrum::api
