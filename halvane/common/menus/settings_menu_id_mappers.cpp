#include "halvane/common/menus/settings_menu_id_mappers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace halvane {

namespace {

template <typename Id, std::size_t N, std::size_t L, std::size_t S> struct MapperTables
{
    std::array<std::pair<Id, const char *>, N> segments;
    std::array<std::pair<const char *, Id>, L> legacy;
    std::array<Id, S> switchedOff;
    Id defaultId;

    QString toPathSegment(Id id) const
    {
        for (const auto &[candidate, segment] : segments) {
            if (candidate == id)
                return QString::fromLatin1(segment);
        }
        return QString::fromLatin1(segments.front().second);
    }

    Id fromPathSegment(const QString &text) const
    {
        for (const auto &[id, segment] : segments) {
            if (text == QLatin1String(segment)) {
                const bool off =
                    std::find(switchedOff.begin(), switchedOff.end(), id) != switchedOff.end();
                return off ? defaultId : id;
            }
        }
        return defaultId;
    }

    Id fromLegacyQueryParam(const std::optional<QString> &value) const
    {
        if (!value)
            return defaultId;
        for (const auto &[key, id] : legacy) {
            if (*value == QLatin1String(key))
                return id;
        }
        return fromPathSegment(*value);
    }
};

using PersonalId = PersonalSettingsMenuId;
const MapperTables<PersonalId, 14, 4, 3> kPersonal{
    {{{PersonalId::profile, "profile"},
      {PersonalId::account, "account"},
      {PersonalId::security, "security"},
      {PersonalId::organizations, "organizations"},
      {PersonalId::notifications, "notifications"},
      {PersonalId::appearance, "appearance"},
      {PersonalId::earnCredit, "earn-credit"},
      {PersonalId::plans, "plans"},
      {PersonalId::billing, "billing"},
      {PersonalId::keys, "keys"},
      {PersonalId::storage, "storage"},
      {PersonalId::runtime, "runtime"},
      {PersonalId::sessions, "sessions"},
      {PersonalId::webhooks, "webhooks"}}},
    {{{"my-account", PersonalId::profile},
      {"password-security", PersonalId::security},
      {"language", PersonalId::appearance},
      {"security", PersonalId::keys}}},
    {{PersonalId::earnCredit, PersonalId::plans, PersonalId::billing}},
    PersonalId::profile,
};

using O = OrgSettingsMenuId;
const MapperTables<O, 8, 1, 1> kOrganization{
    {{{O::general, "general"},
      {O::members, "members"},
      {O::teams, "teams"},
      {O::invitations, "invitations"},
      {O::plans, "plans"},
      {O::billing, "billing"},
      {O::roles, "roles"},
      {O::security, "security"}}},
    {{{"account", O::general}}},
    {{O::roles}},
    O::general,
};

} // namespace

QString PersonalSettingsMenuIdMapper::toPathSegment(PersonalSettingsMenuId id)
{
    return kPersonal.toPathSegment(id);
}

PersonalSettingsMenuId PersonalSettingsMenuIdMapper::fromPathSegment(const QString &segment)
{
    return kPersonal.fromPathSegment(segment);
}

PersonalSettingsMenuId
PersonalSettingsMenuIdMapper::fromLegacyQueryParam(const std::optional<QString> &value)
{
    return kPersonal.fromLegacyQueryParam(value);
}

QString OrgSettingsMenuIdMapper::toPathSegment(OrgSettingsMenuId id)
{
    return kOrganization.toPathSegment(id);
}

OrgSettingsMenuId OrgSettingsMenuIdMapper::fromPathSegment(const QString &segment)
{
    return kOrganization.fromPathSegment(segment);
}

OrgSettingsMenuId OrgSettingsMenuIdMapper::fromLegacyQueryParam(const std::optional<QString> &value)
{
    return kOrganization.fromLegacyQueryParam(value);
}

} // namespace halvane
