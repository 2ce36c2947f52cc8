#pragma once

#include "halvane/common/menus/settings_menu_ids.h"

#include <QString>

#include <optional>

namespace halvane {

// Translates personal settings sections to and from address path segments and the older
// "section" query values. Unknown and switched-off sections open the default (profile).
class PersonalSettingsMenuIdMapper
{
public:
    [[nodiscard]] static QString toPathSegment(PersonalSettingsMenuId id);
    [[nodiscard]] static PersonalSettingsMenuId fromPathSegment(const QString &segment);
    [[nodiscard]] static PersonalSettingsMenuId
    fromLegacyQueryParam(const std::optional<QString> &value);
};

// The same for the organization settings sections; the default is general.
class OrgSettingsMenuIdMapper
{
public:
    [[nodiscard]] static QString toPathSegment(OrgSettingsMenuId id);
    [[nodiscard]] static OrgSettingsMenuId fromPathSegment(const QString &segment);
    [[nodiscard]] static OrgSettingsMenuId
    fromLegacyQueryParam(const std::optional<QString> &value);
};

} // namespace halvane
