#include "halvane/routing/route_param_enums.h"

#include <array>

namespace halvane {

namespace {

template <typename E, std::size_t N>
QString nameOf(const std::array<const char *, N> &names, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

template <typename E, std::size_t N>
std::optional<E> valueOf(const std::array<const char *, N> &names,
                         const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        if (*name == QLatin1String(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

constexpr std::array<const char *, 3> kOrgTabs{"account", "members", "invitations"};
constexpr std::array<const char *, 3> kDatasetSections{"share", "visibility", "industry"};
constexpr std::array<const char *, 3> kProjectSections{"share", "visibility", "maintenance"};
constexpr std::array<const char *, 2> kSplitterModes{"vertical", "horizontal"};
constexpr std::array<const char *, 3> kRenderers{"v1", "v2", "webgpu"};

} // namespace

QString orgSettingsTabName(OrgSettingsTab tab)
{
    return nameOf(kOrgTabs, tab);
}

OrgSettingsTab orgSettingsTabFromName(const std::optional<QString> &name)
{
    return valueOf<OrgSettingsTab>(kOrgTabs, name).value_or(OrgSettingsTab::account);
}

QString datasetSettingsMenuIdToString(DatasetSettingsMenuId id)
{
    return nameOf(kDatasetSections, id);
}

DatasetSettingsMenuId stringToDatasetSettingsMenuId(const std::optional<QString> &text)
{
    return valueOf<DatasetSettingsMenuId>(kDatasetSections, text)
        .value_or(DatasetSettingsMenuId::share);
}

QString projectSettingsMenuIdToString(ProjectSettingsMenuId id)
{
    return nameOf(kProjectSections, id);
}

ProjectSettingsMenuId stringToProjectSettingsMenuId(const std::optional<QString> &text)
{
    return valueOf<ProjectSettingsMenuId>(kProjectSections, text)
        .value_or(ProjectSettingsMenuId::share);
}

QString windowSplitterModeName(WindowSplitterMode mode)
{
    return nameOf(kSplitterModes, mode);
}

std::optional<WindowSplitterMode> windowSplitterModeFromName(const QString &name)
{
    return valueOf<WindowSplitterMode>(kSplitterModes, name);
}

QString gSplatRendererVersionName(GSplatRendererVersion version)
{
    return nameOf(kRenderers, version);
}

GSplatRendererVersion gSplatRendererVersionFromName(const std::optional<QString> &name)
{
    return valueOf<GSplatRendererVersion>(kRenderers, name).value_or(GSplatRendererVersion::v2);
}

QString orgSettingsMenuIdAnalyticsName(OrgSettingsMenuId id)
{
    static const char *const kNames[] = {"general", "members", "teams", "invitations",
                                         "plans",   "billing", "roles", "security"};
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kNames) ? QString::fromLatin1(kNames[index]) : QString();
}

} // namespace halvane
