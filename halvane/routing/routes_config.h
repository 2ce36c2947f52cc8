#pragma once

#include "halvane/routing/route_path.h"
#include "kestrum_api/models/user.h"
#include "kestrum_core/settings/settings.h"

#include <QSet>
#include <QString>

#include <optional>

namespace halvane {

class LegacyHvHashDecoder;

// The named inputs of the route table.
struct RouteStackOptions
{
    // The signed-in user's handle as the current-user store holds it.
    std::optional<QString> currentUserHandle;
    // The organization slugs the organizations list knows.
    std::optional<QSet<QString>> knownOrganizationSlugs;
    // The build environment; the build's own when not given.
    std::optional<kestrum::core::Environment> environment;
};

// Reads a page address into its route stack: HomePath first, the page's path last and the
// pages it sits above in between. An address no rule accepts ends in UnknownPath. Pure: no
// state, no input or output. Errors of the legacy handle decoder other than format errors
// pass to the caller.
[[nodiscard]] RouteStack getRouteStack(const QString &url,
                                       const std::optional<kestrum::api::User> &currentUser,
                                       const LegacyHvHashDecoder *legacyHandleDecoder,
                                       const RouteStackOptions &options = {});

// The app's own web hosts: production, development and local development.
class CommonSettings
{
public:
    [[nodiscard]] static const QStringList &kestrumHosts();
};

} // namespace halvane
