#pragma once

#include <QString>

namespace halvane {

// The entries of the app's left navigation. The name of an id is what usage events report.
enum class LeftNavMenuId {
    home,
    profile,
    datasetsHeader,
    datasetsAddNew,
    datasetsPublicDatasets,
    slicesYourSlices,
    datasetsYourDatasets,
    datasetsDatasetsMarketplace,
    projectsHeader,
    projectsAddNew,
    projectsYourProjects,
    projectsQC,
    projectsExports,
    projectsProjectTemplates,
    modelsHeader,
    modelsAddNew,
    modelsYourModels,
    modelsPublicModels,
    modelsModelsMarketplace,
    imageTo3D,
    coworkerHeader,
    coworkerTasks,
    coworkerLessons,
    coworkerWallet,
    competitions,
    userRankings,
    modelBenchmarks,
    helpCenter,
    analyticsHeader,
    analyticsOverview,
    analyticsActiveUsers,
    analyticsSessionReplay,
    analyticsEngagement,
    analyticsHeatmap,
};

// The id's name, for example "datasetsYourDatasets".
[[nodiscard]] QString toString(LeftNavMenuId id);

} // namespace halvane
