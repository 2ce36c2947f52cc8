#pragma once

#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigation_host.h"

#include <QObject>

class QWidget;
#include <QPointer>

#include <functional>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class MultiWindowLayoutControllerCubit;
} // namespace kestrum::common

namespace halvane::sequences {

// The quality-issue flows that start in the right panel: going to an issue, opening the
// objects grid or a camera window from a metrics warning, and copying an issue link. Frame
// changes go to the frame selection holder; the rest to the host.
class SequenceIssueNavigator final : public QObject
{
    Q_OBJECT

public:
    // How long a frame step may take to be seen before its wait gives up.
    static constexpr std::chrono::milliseconds kFrameWaitTimeout{10'000};
    static constexpr std::chrono::milliseconds kUnableToNavigateDuration{5'000};

    SequenceIssueNavigator(SequenceIssueNavigationHost &host,
                           kestrum::common::FrameSelectionAndVisibilityControllerCubit &frames,
                           kestrum::common::MultiWindowLayoutControllerCubit *layout,
                           QObject *parent = nullptr);

    // Restores the issue's frame, camera, mode and viewports, then activates its figure.
    void navigateToIssue(const SequenceIssueRecord &issue);
    void handleObjectWarningTap(int frameIndexInSequence, const QUuid &trackingUid,
                                const std::optional<QString> &cameraId);
    void handlePolylineWarningTap(int frameIndexInSequence, const QUuid &polylineUid,
                                  const std::optional<QString> &windowElementId);
    // Asks for confirmation in the viewer's delete dialog, then deletes the issue.
    void deleteIssueWithConfirmation(const SequenceIssueRecord &issue, const QWidget *context);
    // Puts the issue's link on the clipboard; false (with an error notification) on failure.
    bool copyIssueLink(const SequenceIssueRecord &issue);

    // Tests shorten the wait.
    void setFrameWaitTimeout(std::chrono::milliseconds timeout) { m_frameWaitTimeout = timeout; }

    // Calls done(true) once the selected frame has the sequence index, done(false) when the
    // wait ends otherwise: the request had no effect, the holder or this navigator closed, or
    // the time-out passed. A frame already selected completes at once.
    void waitForFrameSelection(int sequenceIndex, std::function<void(bool reached)> done);

private:
    [[nodiscard]] bool frameOutsideLoaded(int frameIndexInSequence);
    [[nodiscard]] std::optional<int> selectedSequenceIndex() const;
    void goToFrameAndWait(int sequenceIndex, std::function<void(bool reached)> done);
    void showCuboidGridFullScreen();
    void restoreWindowFullScreen(const QString &cameraId);

    SequenceIssueNavigationHost &m_host;
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> m_frames;
    QPointer<kestrum::common::MultiWindowLayoutControllerCubit> m_layout;
    std::chrono::milliseconds m_frameWaitTimeout = kFrameWaitTimeout;
};

// The issue link: the origin of the base address, "/", and the issue's navigation path. None
// when the base address has no web origin (as when the app runs from local files).
[[nodiscard]] std::optional<QString> sequenceIssueLink(const QUrl &baseUrl, const QString &path);

} // namespace halvane::sequences
