#include "halvane/datasets/sequences/page/sequence_page_upload.h"

#include "kestrum_api/models/user.h"
#include "kestrum_core/time/clock.h"

#include <stdexcept>

namespace halvane::sequences {

QCoro::Task<SegmentationUploadResult>
uploadSequencePageAnnotations(SequencePageUploadSteps steps, SegmentationUploadRequest request)
{
    const std::optional<kestrum::api::User> user =
        steps.currentUser ? steps.currentUser() : std::nullopt;
    if (!user)
        throw std::logic_error("Cannot upload annotations: nobody is signed in");
    if (!steps.upload)
        throw std::logic_error("Cannot upload annotations: no upload");
    if (steps.submitSpreadsheetTime)
        steps.submitSpreadsheetTime();
    request.annotatorUid = user->uid.value_or(QString());
    auto uploading = steps.upload(std::move(request));
    SegmentationUploadResult result = co_await std::move(uploading);
    if (!result.error) {
        kestrum::core::Clock &clock = steps.clock ? *steps.clock : kestrum::core::Clock::system();
        auto holding = kestrum::core::sleepFor(clock, SequencePageUploadSteps::kSuccessHold);
        co_await std::move(holding);
    }
    co_return result;
}

} // namespace halvane::sequences
