#pragma once

#include "kestrum_common/localizations/common_s.h"

namespace halvane::i18n {

// The app's answer to the shared package's text requests: each member returns the text of
// its catalogue key in the current locale, read from S afresh on every call.
class CommonSHv final : public kestrum::common::CommonS
{
public:
    [[nodiscard]] QString task_name_box(const QObject *context) const override;
    [[nodiscard]] QString task_name_boxReview(const QObject *context) const override;
    [[nodiscard]] QString task_name_classify(const QObject *context) const override;
    [[nodiscard]] QString task_name_classifyReview(const QObject *context) const override;
    [[nodiscard]] QString task_name_crop(const QObject *context) const override;
    [[nodiscard]] QString task_name_cropReview(const QObject *context) const override;
    [[nodiscard]] QString task_name_cuboid(const QObject *context) const override;
    [[nodiscard]] QString task_name_cuboidReview(const QObject *context) const override;
    [[nodiscard]] QString task_name_dataCollection(const QObject *context) const override;
    [[nodiscard]] QString task_name_pointCloudSegmentation(const QObject *context) const override;
    [[nodiscard]] QString
    task_name_pointCloudSegmentationReview(const QObject *context) const override;
    [[nodiscard]] QString task_name_polygon(const QObject *context) const override;
    [[nodiscard]] QString task_name_polygonReview(const QObject *context) const override;
    [[nodiscard]] QString session_title_reviewPrefix(const QObject *context) const override;
    [[nodiscard]] QString sessionOverview_tabTitle_Overview(const QObject *context) const override;
    [[nodiscard]] QString sessionOverview_tabTitle_Lessons(const QObject *context) const override;
    [[nodiscard]] QString sessionOverview_tabTitle_Samples(const QObject *context) const override;
    [[nodiscard]] QString sessionOverview_startButtonText(const QObject *context) const override;
    [[nodiscard]] QString
    sessionOverview_error_claimSession_SessionNotFound(const QObject *context) const override;
    [[nodiscard]] QString sessionPausedDialog_title(const QObject *context) const override;
    [[nodiscard]] QString sessionPausedDialog_timeWorked(const QObject *context,
                                                         qint64 millisecondsWorked) const override;
    [[nodiscard]] QString
    sessionPausedDialog_indicatorTasksFooter(const QObject *context) const override;
    [[nodiscard]] QString
    sessionPausedDialog_indicatorAvgTimeFooter(const QObject *context) const override;
    [[nodiscard]] QString
    sessionPausedDialog_finishButtonText(const QObject *context) const override;
    [[nodiscard]] QString
    sessionPausedDialog_resumeButtonText(const QObject *context) const override;
    [[nodiscard]] QString sessionConfirmationDialog_title(const QObject *context) const override;
    [[nodiscard]] QString
    sessionConfirmationDialog_description(const QObject *context,
                                          qint64 tasksSubmitted) const override;
    [[nodiscard]] QString
    sessionConfirmationDialog_endSessionButtonText(const QObject *context) const override;
    [[nodiscard]] QString
    sessionConfirmationDialog_resumeSessionButtonText(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_tasksSubmitted(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_tasksPassed(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_tasksSkipped(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_totalElapsedTime(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_totalEarningTime(const QObject *context) const override;
    [[nodiscard]] QString
    sessionCompletion_content_avgPerObject(const QObject *context) const override;
    [[nodiscard]] QString sessionCompletion_buttonText(const QObject *context) const override;
    [[nodiscard]] QString sessionWhileGone_title(const QObject *context) const override;
    [[nodiscard]] QString sessionWhileGone_message(const QObject *context) const override;
    [[nodiscard]] QString sessionWhileGone_buttonText(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_card_buttonText(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_allDone_title(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_allDone_description(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_allDone_button(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_noMore_title(const QObject *context) const override;
    [[nodiscard]] QString sessionsList_noMore_description(const QObject *context) const override;
    [[nodiscard]] QString common_refreshing(const QObject *context) const override;
    [[nodiscard]] QString dailySessions_empty(const QObject *context) const override;
    [[nodiscard]] QString dailySessions_loadingError(const QObject *context) const override;
    [[nodiscard]] QString dailySessions_partial(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_title(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_topLevelClassifyObject(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_classification_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_classification_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_reviewClassification_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_reviewClassification_part2(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_box_part1(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_box_part2(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_box_part3(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_box_part4(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_sessionGoal_box_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_boxReview_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_boxReview_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_boxReview_part3(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_boxReview_part4(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_boxReview_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_crop_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_crop_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_crop_part3(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_crop_part4(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_crop_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cropReview_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cropReview_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cropReview_part3(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cropReview_part4(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cropReview_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboid_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboid_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboid_part3(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboid_part4(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboid_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboidReview_part1(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboidReview_part2(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboidReview_part3(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboidReview_part4(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_sessionGoal_cuboidReview_part5(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_classificationLabels_title(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_attributeSectionTitleInclude(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_attributeSectionTitleExclude(const QObject *context) const override;
    [[nodiscard]] QString
    derodovGuide_attributeSectionTitleOther(const QObject *context) const override;
    [[nodiscard]] QString derodovGuide_goToLearningCenter(const QObject *context) const override;
    [[nodiscard]] QString wallet_past(const QObject *context) const override;
    [[nodiscard]] QString wallet_currentPeriod_from(const QObject *context,
                                                    const QString &date) const override;
    [[nodiscard]] QString wallet_noInternet(const QObject *context) const override;
    [[nodiscard]] QString wallet_noPayouts(const QObject *context) const override;
    [[nodiscard]] QString taskHistoryPage_periodWeek(const QObject *context) const override;
    [[nodiscard]] QString
    taskHistoryPage_historyLoadingError(const QObject *context) const override;
    [[nodiscard]] QString taskHistoryPage_numSessions(const QObject *context,
                                                      qint64 count) const override;
    [[nodiscard]] QString taskHistoryPage_numTasks(const QObject *context,
                                                   qint64 count) const override;
    [[nodiscard]] QString taskHistoryPage_disclaimer(const QObject *context,
                                                     const QString &date) const override;
    [[nodiscard]] QString common_duration_hoursShort(const QObject *context) const override;
    [[nodiscard]] QString common_duration_minutesShort(const QObject *context) const override;
    [[nodiscard]] QString common_duration_secondsShort(const QObject *context) const override;
    [[nodiscard]] QString
    common_duration_secondsWithFraction(const QObject *context, const QString &fraction,
                                        const QString &seconds) const override;
    [[nodiscard]] QString common_errors_retry(const QObject *context) const override;
};

} // namespace halvane::i18n
