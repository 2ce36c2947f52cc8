#pragma once

namespace kestrum::api {

// Whether the service requires a newer app than the one running.
struct UpgradeState
{
    bool upgradeRequired = false;
    bool operator==(const UpgradeState &) const = default;
};

} // namespace kestrum::api
