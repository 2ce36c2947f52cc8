#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane::sequences {

class SegmentationSubmissionStatusCubit;
class TimeTrackingCubit;

// Tells the user that the task's payable time is used up and offers to submit it. "SUBMIT TASK"
// closes the popup and then calls `onSubmit`; "BACK TO TASK" only closes it. A click outside
// does not close it.
kestrum::ui_kit::KsDialogRoute *showTaskTimeoutPopup(const QWidget *context,
                                                     std::chrono::milliseconds allowance,
                                                     std::function<void()> onSubmit);

// Wraps the page's editor view while a work session runs and opens the task timeout popup once,
// on the first time update that reaches the allowance while enabled (an editing mode) and while
// no segmentation save runs. Draws only its child.
class TaskTimeoutListener final : public QWidget
{
    Q_OBJECT

public:
    TaskTimeoutListener(QWidget *child, bool enabled, std::function<void()> onSubmit,
                        TimeTrackingCubit &timeTracking,
                        SegmentationSubmissionStatusCubit &submissionStatus,
                        QWidget *parent = nullptr);

    void setEnabledFlag(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool popupShown() const { return m_shown; }

private:
    bool m_enabled;
    bool m_shown = false;
    std::function<void()> m_onSubmit;
    SegmentationSubmissionStatusCubit &m_submissionStatus;
};

// The content of the session-expired popup (its frame belongs to the work sessions):
// title, explanation, the session's statistics section and "BACK TO HOME", which resets the
// cached active session and then closes the popup.
class SessionExpiredPopupContentView final : public QWidget
{
    Q_OBJECT

public:
    SessionExpiredPopupContentView(QWidget *statisticsSection,
                                   std::function<void()> resetActiveSessionCache,
                                   std::function<void()> closePopup, QWidget *parent = nullptr);
};

} // namespace halvane::sequences
