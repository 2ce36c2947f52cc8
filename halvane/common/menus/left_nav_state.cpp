#include "halvane/common/menus/left_nav_state.h"

namespace halvane {

namespace {

using Id = LeftNavMenuId;

MenuItemPtr<Id> simple(Id id)
{
    return std::make_shared<SimpleMenuItem<Id>>(id);
}

MenuItemPtr<Id> group(Id id, std::initializer_list<Id> children, bool expanded)
{
    std::vector<MenuItemPtr<Id>> items;
    for (Id child : children)
        items.push_back(simple(child));
    return std::make_shared<GroupHeaderMenuItem<Id>>(id, std::move(items), expanded);
}

} // namespace

std::vector<MenuItemPtr<LeftNavMenuId>> LeftNavState::completeMenuTree()
{
    return {
        simple(Id::home),
        simple(Id::profile),
        group(Id::datasetsHeader,
              {Id::datasetsAddNew, Id::datasetsPublicDatasets, Id::slicesYourSlices,
               Id::datasetsYourDatasets, Id::datasetsDatasetsMarketplace},
              true),
        group(Id::projectsHeader,
              {Id::projectsAddNew, Id::projectsYourProjects, Id::projectsQC, Id::projectsExports,
               Id::projectsProjectTemplates},
              true),
        group(Id::modelsHeader,
              {Id::modelsAddNew, Id::modelsYourModels, Id::modelsPublicModels,
               Id::modelsModelsMarketplace, Id::imageTo3D},
              true),
        group(Id::coworkerHeader, {Id::coworkerTasks, Id::coworkerLessons, Id::coworkerWallet},
              true),
        simple(Id::competitions),
        simple(Id::userRankings),
        simple(Id::modelBenchmarks),
        simple(Id::helpCenter),
        group(Id::analyticsHeader,
              {Id::analyticsOverview, Id::analyticsActiveUsers, Id::analyticsSessionReplay,
               Id::analyticsEngagement, Id::analyticsHeatmap},
              false),
    };
}

LeftNavState LeftNavState::initial()
{
    return LeftNavState(completeMenuTree(), std::nullopt, false);
}

} // namespace halvane
