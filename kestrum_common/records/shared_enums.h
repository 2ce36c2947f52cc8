#pragma once

#include <QString>

#include <array>
#include <string_view>

namespace kestrum::common {

// Small enumerations shared across the app. Each prints as its name, a dot and the member
// name ("PlaybackDirection.forward"); members are in declared order.

enum class IterationContinuationSignal { continueCycle };
enum class MultiWindowElementOrientation { horizontal, vertical };
enum class WindowSide { left, top, right, bottom };
enum class KsNotificationType { error, success, info };
enum class PlaybackDirection { forward, backward };
enum class CacheEntryLoadStatus { notRequested, loading, error, success };
enum class BufferReadinessStatus { empty, starving, readyToPlay };
enum class FormFactor { compact, medium, expanded };
enum class AbandonSessionStatus { idle, inProgress, success, error };
enum class SubmissionStatus { notStarted, pending, completed, failed };
enum class TaskActivityStatus { waitingToLoad };
enum class TaskCompletionReason {
    resultsSubmitted,
    skipped,
    passed,
    internalError,
    sessionAbandoned
};
enum class ItemDetailViewMode { regular, map };
// Presentation of a sequence or episode list.
enum class Layout { grid, list, metrics, kanban };
// Top-level type of a media type (with the subtype "json").
enum class Type { application };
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
    competitions,
    userRankings,
    modelBenchmarks,
    coworkerHeader,
    coworkerTasks,
    coworkerLessons,
    coworkerWallet,
    helpCenter,
    analyticsHeader,
    analyticsOverview,
    analyticsActiveUsers,
    analyticsSessionReplay,
    analyticsEngagement,
    analyticsHeatmap
};

// The frame increment of a playback direction: +1 or -1.
[[nodiscard]] constexpr int step(PlaybackDirection direction)
{
    return direction == PlaybackDirection::forward ? 1 : -1;
}

[[nodiscard]] QString toString(IterationContinuationSignal value);
[[nodiscard]] QString toString(MultiWindowElementOrientation value);
[[nodiscard]] QString toString(WindowSide value);
[[nodiscard]] QString toString(KsNotificationType value);
[[nodiscard]] QString toString(PlaybackDirection value);
[[nodiscard]] QString toString(CacheEntryLoadStatus value);
[[nodiscard]] QString toString(BufferReadinessStatus value);
[[nodiscard]] QString toString(FormFactor value);
[[nodiscard]] QString toString(AbandonSessionStatus value);
[[nodiscard]] QString toString(SubmissionStatus value);
[[nodiscard]] QString toString(TaskActivityStatus value);
[[nodiscard]] QString toString(TaskCompletionReason value);
[[nodiscard]] QString toString(ItemDetailViewMode value);
[[nodiscard]] QString toString(LeftNavMenuId value);
[[nodiscard]] QString toString(Layout value);
[[nodiscard]] QString toString(Type value);

} // namespace kestrum::common
