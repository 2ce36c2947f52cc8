#pragma once

#include "halvane/common/menus/settings_menu_ids.h"

#include <QString>

#include <optional>

namespace halvane {

// The tabs of the organization settings page; the URL and analytics write the name.
enum class OrgSettingsTab { account, members, invitations };

// The sections of the dataset settings page.
enum class DatasetSettingsMenuId { share, visibility, industry };

// The sections of the project settings page.
enum class ProjectSettingsMenuId { share, visibility, maintenance };

// How the item view splits its windows.
enum class WindowSplitterMode { vertical, horizontal };

// The splat renderer of the splat demo.
enum class GSplatRendererVersion { v1, v2, webgpu };

[[nodiscard]] QString orgSettingsTabName(OrgSettingsTab tab);
// The tab named `name` (searched in declaration order); `account` when none matches.
[[nodiscard]] OrgSettingsTab orgSettingsTabFromName(const std::optional<QString> &name);

[[nodiscard]] QString datasetSettingsMenuIdToString(DatasetSettingsMenuId id);
// "share", "visibility" or "industry"; `share` for anything else.
[[nodiscard]] DatasetSettingsMenuId
stringToDatasetSettingsMenuId(const std::optional<QString> &text);

[[nodiscard]] QString projectSettingsMenuIdToString(ProjectSettingsMenuId id);
// "share", "visibility" or "maintenance"; `share` for anything else.
[[nodiscard]] ProjectSettingsMenuId
stringToProjectSettingsMenuId(const std::optional<QString> &text);

[[nodiscard]] QString windowSplitterModeName(WindowSplitterMode mode);
[[nodiscard]] std::optional<WindowSplitterMode> windowSplitterModeFromName(const QString &name);

// The analytics name of an organization settings section ("general", "members", ...).
[[nodiscard]] QString orgSettingsMenuIdAnalyticsName(OrgSettingsMenuId id);

[[nodiscard]] QString gSplatRendererVersionName(GSplatRendererVersion version);
// "v1", "v2" or "webgpu"; `v2` for anything else or nothing.
[[nodiscard]] GSplatRendererVersion
gSplatRendererVersionFromName(const std::optional<QString> &name);

} // namespace halvane
