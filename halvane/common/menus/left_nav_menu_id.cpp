#include "halvane/common/menus/left_nav_menu_id.h"

#include <array>

namespace halvane {

QString toString(LeftNavMenuId id)
{
    static constexpr std::array<const char *, 34> kNames{
        "home",
        "profile",
        "datasetsHeader",
        "datasetsAddNew",
        "datasetsPublicDatasets",
        "slicesYourSlices",
        "datasetsYourDatasets",
        "datasetsDatasetsMarketplace",
        "projectsHeader",
        "projectsAddNew",
        "projectsYourProjects",
        "projectsQC",
        "projectsExports",
        "projectsProjectTemplates",
        "modelsHeader",
        "modelsAddNew",
        "modelsYourModels",
        "modelsPublicModels",
        "modelsModelsMarketplace",
        "imageTo3D",
        "coworkerHeader",
        "coworkerTasks",
        "coworkerLessons",
        "coworkerWallet",
        "competitions",
        "userRankings",
        "modelBenchmarks",
        "helpCenter",
        "analyticsHeader",
        "analyticsOverview",
        "analyticsActiveUsers",
        "analyticsSessionReplay",
        "analyticsEngagement",
        "analyticsHeatmap",
    };
    const auto index = static_cast<std::size_t>(id);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(index);
}

} // namespace halvane
