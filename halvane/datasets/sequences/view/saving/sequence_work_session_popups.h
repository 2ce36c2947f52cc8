#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace halvane::sequences {

class SegmentationSubmissionStatusCubit;
class TimeTrackingCubit;

// What the view that warns of a work session's coming expiry wraps and reads.
struct SessionExpiryViewInputs
{
    // The view it wraps and shows unchanged.
    QWidget *child = nullptr;
    // Whether the page is in an editing mode (any mode but the plain viewer), read when asked.
    std::function<bool()> editing;
    SegmentationSubmissionStatusCubit *submissionStatus = nullptr;
    // The session's expiry, epoch milliseconds; 0 when the session gave none.
    std::int64_t sessionExpiryMs = 0;
    TimeTrackingCubit *timeTracking = nullptr;
    // Saves what is unsaved and finishes the task as abandoned.
    std::function<void()> onSubmit;
};

// Makes the session-expiry view around its child; the view takes the child.
using SessionExpiryViewBuilder = std::function<QWidget *(SessionExpiryViewInputs inputs)>;

// The app-wide timed work session as far as the sequence viewer cares, fed by the work
// sessions; every part is optional and an absent one means no session. The viewer reads it when
// it makes its 3D window.
struct SequenceWorkSession
{
    std::function<bool()> inProgress;
    std::function<std::optional<std::int64_t>()> expiryMs;
    SessionExpiryViewBuilder expiryView;
};

} // namespace halvane::sequences
