#pragma once

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace kestrum::api {
struct User;
}
namespace kestrum::core {
class Clock;
}

namespace halvane::sequences {

// How the sequence page passes the viewer's label upload on.
struct SequencePageUploadSteps
{
    // How long a successful upload is held before the viewer hears of it.
    static constexpr std::chrono::milliseconds kSuccessHold{3000};

    std::function<std::optional<kestrum::api::User>()> currentUser;
    // The repository's upload, bound to the page's labels loader.
    std::function<QCoro::Task<SegmentationUploadResult>(SegmentationUploadRequest)> upload;
    // Set when the page serves a spreadsheet task: submits the tracked work time.
    std::function<void()> submitSpreadsheetTime;
    kestrum::core::Clock *clock = nullptr;
};

// Uploads as the signed-in user; the result comes 3 s after a successful upload and at once
// after a failed one. Throws std::logic_error when nobody is signed in (nothing is sent).
[[nodiscard]] QCoro::Task<SegmentationUploadResult>
uploadSequencePageAnnotations(SequencePageUploadSteps steps, SegmentationUploadRequest request);

// The same upload in the viewer's terms: the save's arguments become the request; an error the
// repository answers with, or one thrown (nobody signed in among them), is the outcome's error.
[[nodiscard]] UploadAnnotationsFunction sequencePageUploadFunction(SequencePageUploadSteps steps);

} // namespace halvane::sequences
