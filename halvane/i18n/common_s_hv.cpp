#include "halvane/i18n/common_s_hv.h"

#include "halvane/i18n/s.h"

#include <QtGlobal>

namespace halvane::i18n {

namespace {

// The time worked as minutes and seconds ("mm:ss"), preceded by the whole hours ("hh:")
// when the duration is an hour or longer; seconds are truncated.
QString formatTimeWorked(qint64 milliseconds)
{
    const qint64 totalSeconds = qMax<qint64>(0, milliseconds) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(minutes, 2, 10, QLatin1Char('0'))
                                          .arg(seconds, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return minutesAndSeconds;
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutesAndSeconds);
}

} // namespace

QString CommonSHv::task_name_box(const QObject *context) const
{
    return S::of(context).common_taskName_box();
}

QString CommonSHv::task_name_boxReview(const QObject *context) const
{
    return S::of(context).common_taskName_boxReview();
}

QString CommonSHv::task_name_classify(const QObject *context) const
{
    return S::of(context).common_taskName_classify();
}

QString CommonSHv::task_name_classifyReview(const QObject *context) const
{
    return S::of(context).common_taskName_classifyReview();
}

QString CommonSHv::task_name_crop(const QObject *context) const
{
    return S::of(context).common_taskName_crop();
}

QString CommonSHv::task_name_cropReview(const QObject *context) const
{
    return S::of(context).common_taskName_cropReview();
}

QString CommonSHv::task_name_cuboid(const QObject *context) const
{
    return S::of(context).common_taskName_cuboid();
}

QString CommonSHv::task_name_cuboidReview(const QObject *context) const
{
    return S::of(context).common_taskName_cuboidReview();
}

QString CommonSHv::task_name_dataCollection(const QObject *context) const
{
    return S::of(context).common_taskName_dataCollection();
}

QString CommonSHv::task_name_pointCloudSegmentation(const QObject *context) const
{
    return S::of(context).common_taskName_pointCloudSegmentation();
}

QString CommonSHv::task_name_pointCloudSegmentationReview(const QObject *context) const
{
    return S::of(context).common_taskName_pointCloudSegmentationReview();
}

QString CommonSHv::task_name_polygon(const QObject *context) const
{
    return S::of(context).common_taskName_polygon();
}

QString CommonSHv::task_name_polygonReview(const QObject *context) const
{
    return S::of(context).common_taskName_polygonReview();
}

QString CommonSHv::session_title_reviewPrefix(const QObject *context) const
{
    return S::of(context).session_title_reviewPrefix();
}

QString CommonSHv::sessionOverview_tabTitle_Overview(const QObject *context) const
{
    return S::of(context).sessionOverview_tabTitle_Overview();
}

QString CommonSHv::sessionOverview_tabTitle_Lessons(const QObject *context) const
{
    return S::of(context).sessionOverview_tabTitle_Lessons();
}

QString CommonSHv::sessionOverview_tabTitle_Samples(const QObject *context) const
{
    return S::of(context).sessionOverview_tabTitle_Samples();
}

QString CommonSHv::sessionOverview_startButtonText(const QObject *context) const
{
    return S::of(context).sessionOverview_startButtonText();
}

QString CommonSHv::sessionOverview_error_claimSession_SessionNotFound(const QObject *context) const
{
    return S::of(context).sessionOverview_error_claimSession_SessionNotFound();
}

QString CommonSHv::sessionPausedDialog_title(const QObject *context) const
{
    return S::of(context).sessionWork_pausePopup_title();
}

QString CommonSHv::sessionPausedDialog_timeWorked(const QObject *context,
                                                  qint64 millisecondsWorked) const
{
    return S::of(context).sessionWork_pausePopup_timeWorked(formatTimeWorked(millisecondsWorked));
}

QString CommonSHv::sessionPausedDialog_indicatorTasksFooter(const QObject *context) const
{
    return S::of(context).sessionWork_pausePopup_indicatorTasksFooter();
}

QString CommonSHv::sessionPausedDialog_indicatorAvgTimeFooter(const QObject *context) const
{
    return S::of(context).sessionWork_pausePopup_indicatorAvgTimeFooter();
}

QString CommonSHv::sessionPausedDialog_finishButtonText(const QObject *context) const
{
    return S::of(context).sessionWork_pausePopup_finishButtonText();
}

QString CommonSHv::sessionPausedDialog_resumeButtonText(const QObject *context) const
{
    return S::of(context).sessionWork_pausePopup_resumeButtonText();
}

QString CommonSHv::sessionConfirmationDialog_title(const QObject *context) const
{
    return S::of(context).sessionWork_confirmationPopup_title();
}

QString CommonSHv::sessionConfirmationDialog_description(const QObject *context,
                                                         qint64 tasksSubmitted) const
{
    return S::of(context).sessionWork_confirmationPopup_description(tasksSubmitted);
}

QString CommonSHv::sessionConfirmationDialog_endSessionButtonText(const QObject *context) const
{
    return S::of(context).sessionWork_confirmationPopup_endSessionButtonText();
}

QString CommonSHv::sessionConfirmationDialog_resumeSessionButtonText(const QObject *context) const
{
    return S::of(context).sessionWork_confirmationPopup_resumeSessionButtonText();
}

QString CommonSHv::sessionCompletion_content_tasksSubmitted(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_tasksSubmitted();
}

QString CommonSHv::sessionCompletion_content_tasksPassed(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_tasksPassed();
}

QString CommonSHv::sessionCompletion_content_tasksSkipped(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_tasksSkipped();
}

QString CommonSHv::sessionCompletion_content_totalElapsedTime(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_totalElapsedTime();
}

QString CommonSHv::sessionCompletion_content_totalEarningTime(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_totalEarningTime();
}

QString CommonSHv::sessionCompletion_content_avgPerObject(const QObject *context) const
{
    return S::of(context).sessionCompletion_content_avgPerObject();
}

QString CommonSHv::sessionCompletion_buttonText(const QObject *context) const
{
    return S::of(context).sessionCompletion_buttonText();
}

QString CommonSHv::sessionWhileGone_title(const QObject *context) const
{
    return S::of(context).sessionWhileGone_title();
}

QString CommonSHv::sessionWhileGone_message(const QObject *context) const
{
    return S::of(context).sessionWhileGone_message();
}

QString CommonSHv::sessionWhileGone_buttonText(const QObject *context) const
{
    return S::of(context).sessionWhileGone_buttonText();
}

QString CommonSHv::sessionsList_card_buttonText(const QObject *context) const
{
    return S::of(context).sessionsList_card_buttonText();
}

QString CommonSHv::sessionsList_allDone_title(const QObject *context) const
{
    return S::of(context).sessionsList_allDone_title();
}

QString CommonSHv::sessionsList_allDone_description(const QObject *context) const
{
    return S::of(context).sessionsList_allDone_description();
}

QString CommonSHv::sessionsList_allDone_button(const QObject *context) const
{
    return S::of(context).sessionsList_allDone_button();
}

QString CommonSHv::sessionsList_noMore_title(const QObject *context) const
{
    return S::of(context).sessionsList_noMore_title();
}

QString CommonSHv::sessionsList_noMore_description(const QObject *context) const
{
    return S::of(context).sessionsList_noMore_description();
}

QString CommonSHv::common_refreshing(const QObject *context) const
{
    return S::of(context).common_refreshing();
}

QString CommonSHv::dailySessions_empty(const QObject *context) const
{
    return S::of(context).dailySessions_empty();
}

QString CommonSHv::dailySessions_loadingError(const QObject *context) const
{
    return S::of(context).dailySessions_loadingError();
}

QString CommonSHv::dailySessions_partial(const QObject *context) const
{
    return S::of(context).dailySessions_partial();
}

QString CommonSHv::derodovGuide_sessionGoal_title(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_title();
}

QString CommonSHv::derodovGuide_sessionGoal_topLevelClassifyObject(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_topLevelClassifyObject();
}

QString CommonSHv::derodovGuide_sessionGoal_classification_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_classification_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_classification_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_classification_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_reviewClassification_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_reviewClassification_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_reviewClassification_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_reviewClassification_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_box_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_box_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_box_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_box_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_box_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_box_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_box_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_box_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_box_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_box_part5();
}

QString CommonSHv::derodovGuide_sessionGoal_boxReview_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_boxReview_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_boxReview_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_boxReview_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_boxReview_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_boxReview_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_boxReview_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_boxReview_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_boxReview_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_boxReview_part5();
}

QString CommonSHv::derodovGuide_sessionGoal_crop_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_crop_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_crop_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_crop_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_crop_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_crop_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_crop_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_crop_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_crop_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_crop_part5();
}

QString CommonSHv::derodovGuide_sessionGoal_cropReview_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cropReview_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_cropReview_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cropReview_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_cropReview_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cropReview_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_cropReview_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cropReview_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_cropReview_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cropReview_part5();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboid_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboid_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboid_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboid_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboid_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboid_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboid_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboid_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboid_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboid_part5();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboidReview_part1(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboidReview_part1();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboidReview_part2(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboidReview_part2();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboidReview_part3(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboidReview_part3();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboidReview_part4(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboidReview_part4();
}

QString CommonSHv::derodovGuide_sessionGoal_cuboidReview_part5(const QObject *context) const
{
    return S::of(context).derodovGuide_sessionGoal_cuboidReview_part5();
}

QString CommonSHv::derodovGuide_classificationLabels_title(const QObject *context) const
{
    return S::of(context).derodovGuide_classificationLabels_title();
}

QString CommonSHv::derodovGuide_attributeSectionTitleInclude(const QObject *context) const
{
    return S::of(context).derodovGuide_attributeSectionTitleInclude();
}

QString CommonSHv::derodovGuide_attributeSectionTitleExclude(const QObject *context) const
{
    return S::of(context).derodovGuide_attributeSectionTitleExclude();
}

QString CommonSHv::derodovGuide_attributeSectionTitleOther(const QObject *context) const
{
    return S::of(context).derodovGuide_attributeSectionTitleOther();
}

QString CommonSHv::derodovGuide_goToLearningCenter(const QObject *context) const
{
    return S::of(context).derodovGuide_goToLearningCenter();
}

QString CommonSHv::wallet_past(const QObject *context) const
{
    return S::of(context).wallet_past();
}

QString CommonSHv::wallet_currentPeriod_from(const QObject *context, const QString &date) const
{
    return S::of(context).wallet_currentPeriod_from(date);
}

QString CommonSHv::wallet_noInternet(const QObject *context) const
{
    return S::of(context).wallet_noInternet();
}

QString CommonSHv::wallet_noPayouts(const QObject *context) const
{
    return S::of(context).wallet_noPayouts();
}

QString CommonSHv::taskHistoryPage_periodWeek(const QObject *context) const
{
    return S::of(context).taskHistory_periodWeek();
}

QString CommonSHv::taskHistoryPage_historyLoadingError(const QObject *context) const
{
    return S::of(context).taskHistory_loadingError();
}

QString CommonSHv::taskHistoryPage_numSessions(const QObject *context, qint64 count) const
{
    return count == 1 ? S::of(context).taskHistory_numSessions(1)
                      : S::of(context).taskHistory_numSessions_plural(count);
}

QString CommonSHv::taskHistoryPage_numTasks(const QObject *context, qint64 count) const
{
    return count == 1 ? S::of(context).taskHistory_numTasks(1)
                      : S::of(context).taskHistory_numTasks_plural(count);
}

QString CommonSHv::taskHistoryPage_disclaimer(const QObject *context, const QString &date) const
{
    return S::of(context).taskHistory_disclaimer(date);
}

QString CommonSHv::common_duration_hoursShort(const QObject *context) const
{
    return S::of(context).common_duration_hoursShort();
}

QString CommonSHv::common_duration_minutesShort(const QObject *context) const
{
    return S::of(context).common_duration_minutesShort();
}

QString CommonSHv::common_duration_secondsShort(const QObject *context) const
{
    return S::of(context).common_duration_secondsShort();
}

QString CommonSHv::common_duration_secondsWithFraction(const QObject *context,
                                                       const QString &fraction,
                                                       const QString &seconds) const
{
    return S::of(context).common_duration_secondsWithFraction(seconds, fraction);
}

QString CommonSHv::common_errors_retry(const QObject *context) const
{
    return S::of(context).common_generalError();
}

} // namespace halvane::i18n
