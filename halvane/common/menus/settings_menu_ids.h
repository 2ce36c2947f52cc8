#pragma once

namespace halvane {

// The sections of the personal settings page.
enum class PersonalSettingsMenuId {
    profile,
    account,
    security,
    organizations,
    notifications,
    appearance,
    earnCredit,
    plans,
    billing,
    keys,
    storage,
    runtime,
    sessions,
    webhooks,
};

// The sections of the organization settings page.
enum class OrgSettingsMenuId {
    general,
    members,
    teams,
    invitations,
    plans,
    billing,
    roles,
    security,
};

} // namespace halvane
