#include "kestrum_common/records/shared_enums.h"

#include <cstddef>

namespace kestrum::common {

namespace {

template <std::size_t N>
QString describe(const char *type, const std::array<const char *, N> &names, int value)
{
    const char *member = value >= 0 && std::size_t(value) < N ? names[std::size_t(value)] : "?";
    return QLatin1String(type) + QLatin1Char('.') + QLatin1String(member);
}

} // namespace

QString toString(IterationContinuationSignal v)
{
    return describe("IterationContinuationSignal", std::array{"continueCycle"}, int(v));
}
QString toString(MultiWindowElementOrientation v)
{
    return describe("MultiWindowElementOrientation", std::array{"horizontal", "vertical"}, int(v));
}
QString toString(WindowSide v)
{
    return describe("WindowSide", std::array{"left", "top", "right", "bottom"}, int(v));
}
QString toString(KsNotificationType v)
{
    return describe("KsNotificationType", std::array{"error", "success", "info"}, int(v));
}
QString toString(PlaybackDirection v)
{
    return describe("PlaybackDirection", std::array{"forward", "backward"}, int(v));
}
QString toString(CacheEntryLoadStatus v)
{
    return describe("CacheEntryLoadStatus",
                    std::array{"notRequested", "loading", "error", "success"}, int(v));
}
QString toString(BufferReadinessStatus v)
{
    return describe("BufferReadinessStatus", std::array{"empty", "starving", "readyToPlay"},
                    int(v));
}
QString toString(FormFactor v)
{
    return describe("FormFactor", std::array{"compact", "medium", "expanded"}, int(v));
}
QString toString(AbandonSessionStatus v)
{
    return describe("AbandonSessionStatus", std::array{"idle", "inProgress", "success", "error"},
                    int(v));
}
QString toString(SubmissionStatus v)
{
    return describe("SubmissionStatus", std::array{"notStarted", "pending", "completed", "failed"},
                    int(v));
}
QString toString(TaskActivityStatus v)
{
    return describe("TaskActivityStatus", std::array{"waitingToLoad"}, int(v));
}
QString toString(TaskCompletionReason v)
{
    return describe(
        "TaskCompletionReason",
        std::array{"resultsSubmitted", "skipped", "passed", "internalError", "sessionAbandoned"},
        int(v));
}
QString toString(ItemDetailViewMode v)
{
    return describe("ItemDetailViewMode", std::array{"regular", "map"}, int(v));
}
QString toString(LeftNavMenuId v)
{
    static constexpr std::array names{"home",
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
                                      "competitions",
                                      "userRankings",
                                      "modelBenchmarks",
                                      "coworkerHeader",
                                      "coworkerTasks",
                                      "coworkerLessons",
                                      "coworkerWallet",
                                      "helpCenter",
                                      "analyticsHeader",
                                      "analyticsOverview",
                                      "analyticsActiveUsers",
                                      "analyticsSessionReplay",
                                      "analyticsEngagement",
                                      "analyticsHeatmap"};
    static_assert(names.size() == std::size_t(LeftNavMenuId::analyticsHeatmap) + 1);
    return describe("LeftNavMenuId", names, int(v));
}

QString toString(Layout v)
{
    return describe("Layout", std::array{"grid", "list", "metrics", "kanban"}, int(v));
}
QString toString(Type v)
{
    return describe("Type", std::array{"application"}, int(v));
}

} // namespace kestrum::common
