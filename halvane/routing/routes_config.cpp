#include "halvane/routing/routes_config.h"

#include "kestrum_core/settings/env.h"

#include "halvane/routing/route_reading.h"

namespace halvane {

RouteStack getRouteStack(const QString &url, const std::optional<kestrum::api::User> &currentUser,
                         const LegacyHvHashDecoder *legacyHandleDecoder,
                         const RouteStackOptions &options)
{
    return RouteReading(url, currentUser, legacyHandleDecoder, options).read();
}

const QStringList &CommonSettings::kestrumHosts()
{
    // Deployment values, in the order production, development, local development; a
    // deployment that has no such host leaves its entry out.
    static const QStringList hosts = [] {
        QStringList list;
        for (const QString &host :
             {kestrum::core::Env::webHostProduction(), kestrum::core::Env::webHostDevelopment(),
              kestrum::core::Env::webHostLocal()}) {
            if (!host.isEmpty())
                list.append(host);
        }
        return list;
    }();
    return hosts;
}

} // namespace halvane
