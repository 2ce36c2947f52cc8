#pragma once

#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/routing/routes_config.h"

#include <QStringList>

namespace routing_test {

// AES-256-CBC of "jane.doe" under SHA-256("kestrum-test-secret"), IV 00..0f.
inline const QString kLegacyHandle =
    QStringLiteral("hv@AAECAwQFBgcICQoLDA0OD5XKpW7kPN_SxpC1LWcGbL8");

inline const halvane::LegacyHvHashDecoder &decoder()
{
    static const auto instance =
        halvane::LegacyHvHashDecoder::fromSecret(QStringLiteral("kestrum-test-secret"));
    return instance;
}

enum class Who { signedOut, member, staff };

inline std::optional<kestrum::api::User> user(Who who)
{
    if (who == Who::signedOut)
        return std::nullopt;
    kestrum::api::User u;
    u.username = QStringLiteral("me");
    u.isStaff = who == Who::staff;
    return u;
}

inline halvane::RouteStackOptions options()
{
    halvane::RouteStackOptions o;
    o.currentUserHandle = QStringLiteral("my-handle");
    o.knownOrganizationSlugs =
        QSet<QString>{QStringLiteral("acme"), QStringLiteral("me"), QStringLiteral("my-handle")};
    o.environment = kestrum::core::Environment::development;
    return o;
}

inline QStringList classNames(const halvane::RouteStack &stack)
{
    QStringList names;
    for (const auto &path : stack)
        names << path->className();
    return names;
}

} // namespace routing_test
