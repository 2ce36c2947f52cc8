#pragma once

#include <QString>

#include <memory>

class QObject;

namespace kestrum::common {

// The texts that the shared coworker pages show, supplied by the app in the user's language.
// Every member takes the caller's place in the widget tree first. The interface holds no
// data; the app provides one implementation above the shared pages (see of()).
class CommonS
{
public:
    virtual ~CommonS() = default;

    // The instance provided on context or its nearest ancestor; throws std::logic_error
    // when none is provided above the caller.
    [[nodiscard]] static std::shared_ptr<const CommonS> of(const QObject *context);
    // Provides the instance to scope and every object below it (the shared package's
    // initializer does this once with the app's implementation).
    static void provide(QObject *scope, std::shared_ptr<const CommonS> texts);

    [[nodiscard]] virtual QString task_name_box(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_boxReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_classify(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_classifyReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_crop(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_cropReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_cuboid(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_cuboidReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_dataCollection(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    task_name_pointCloudSegmentation(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    task_name_pointCloudSegmentationReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_polygon(const QObject *context) const = 0;
    [[nodiscard]] virtual QString task_name_polygonReview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString session_title_reviewPrefix(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionOverview_tabTitle_Overview(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionOverview_tabTitle_Lessons(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionOverview_tabTitle_Samples(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionOverview_startButtonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionOverview_error_claimSession_SessionNotFound(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionPausedDialog_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionPausedDialog_timeWorked(const QObject *context, qint64 millisecondsWorked) const = 0;
    [[nodiscard]] virtual QString
    sessionPausedDialog_indicatorTasksFooter(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionPausedDialog_indicatorAvgTimeFooter(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionPausedDialog_finishButtonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionPausedDialog_resumeButtonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionConfirmationDialog_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionConfirmationDialog_description(const QObject *context, qint64 tasksSubmitted) const = 0;
    [[nodiscard]] virtual QString
    sessionConfirmationDialog_endSessionButtonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionConfirmationDialog_resumeSessionButtonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_tasksSubmitted(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_tasksPassed(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_tasksSkipped(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_totalElapsedTime(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_totalEarningTime(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionCompletion_content_avgPerObject(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionCompletion_buttonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionWhileGone_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionWhileGone_message(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionWhileGone_buttonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionsList_card_buttonText(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionsList_allDone_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    sessionsList_allDone_description(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionsList_allDone_button(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionsList_noMore_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString sessionsList_noMore_description(const QObject *context) const = 0;
    [[nodiscard]] virtual QString common_refreshing(const QObject *context) const = 0;
    [[nodiscard]] virtual QString dailySessions_empty(const QObject *context) const = 0;
    [[nodiscard]] virtual QString dailySessions_loadingError(const QObject *context) const = 0;
    [[nodiscard]] virtual QString dailySessions_partial(const QObject *context) const = 0;
    [[nodiscard]] virtual QString derodovGuide_sessionGoal_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_topLevelClassifyObject(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_classification_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_classification_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_reviewClassification_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_reviewClassification_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_box_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_box_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_box_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_box_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_box_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_boxReview_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_boxReview_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_boxReview_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_boxReview_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_boxReview_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_crop_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_crop_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_crop_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_crop_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_crop_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cropReview_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cropReview_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cropReview_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cropReview_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cropReview_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboid_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboid_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboid_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboid_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboid_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboidReview_part1(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboidReview_part2(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboidReview_part3(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboidReview_part4(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_sessionGoal_cuboidReview_part5(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_classificationLabels_title(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_attributeSectionTitleInclude(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_attributeSectionTitleExclude(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    derodovGuide_attributeSectionTitleOther(const QObject *context) const = 0;
    [[nodiscard]] virtual QString derodovGuide_goToLearningCenter(const QObject *context) const = 0;
    [[nodiscard]] virtual QString wallet_past(const QObject *context) const = 0;
    [[nodiscard]] virtual QString wallet_currentPeriod_from(const QObject *context,
                                                            const QString &date) const = 0;
    [[nodiscard]] virtual QString wallet_noInternet(const QObject *context) const = 0;
    [[nodiscard]] virtual QString wallet_noPayouts(const QObject *context) const = 0;
    [[nodiscard]] virtual QString taskHistoryPage_periodWeek(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    taskHistoryPage_historyLoadingError(const QObject *context) const = 0;
    [[nodiscard]] virtual QString taskHistoryPage_numSessions(const QObject *context,
                                                              qint64 count) const = 0;
    [[nodiscard]] virtual QString taskHistoryPage_numTasks(const QObject *context,
                                                           qint64 count) const = 0;
    [[nodiscard]] virtual QString taskHistoryPage_disclaimer(const QObject *context,
                                                             const QString &date) const = 0;
    [[nodiscard]] virtual QString common_duration_hoursShort(const QObject *context) const = 0;
    [[nodiscard]] virtual QString common_duration_minutesShort(const QObject *context) const = 0;
    [[nodiscard]] virtual QString common_duration_secondsShort(const QObject *context) const = 0;
    [[nodiscard]] virtual QString
    common_duration_secondsWithFraction(const QObject *context, const QString &fraction,
                                        const QString &seconds) const = 0;
    [[nodiscard]] virtual QString common_errors_retry(const QObject *context) const = 0;
};

} // namespace kestrum::common
