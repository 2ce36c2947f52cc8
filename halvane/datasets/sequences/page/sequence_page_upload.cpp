#include "halvane/datasets/sequences/page/sequence_page_upload.h"

#include "kestrum_api/extensions/api_http_exception.h"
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

UploadAnnotationsFunction sequencePageUploadFunction(SequencePageUploadSteps steps)
{
    return
        [steps](SegmentationUploadArguments arguments) -> QCoro::Task<SegmentationUploadOutcome> {
            SegmentationUploadRequest request;
            request.sequenceUid = arguments.sequenceUid;
            request.figureDataList = std::move(arguments.figureDataList);
            request.updatedFrameKeys = std::move(arguments.frameKeys);
            request.durationSeconds = arguments.durationSeconds;
            request.startTime = arguments.startTime;
            request.batchUid = arguments.entryUid;
            request.instanceMetadataMap = std::move(arguments.instanceMap);
            request.onFileCountCalculated = arguments.progress.onFileCountCalculated;
            request.onFileUploadError = arguments.progress.onFileUploadError;
            request.onFileUploadSuccess = arguments.progress.onFileUploadSuccess;
            request.panopticMode = arguments.panoptic;
            try {
                auto uploading = uploadSequencePageAnnotations(steps, std::move(request));
                const SegmentationUploadResult result = co_await std::move(uploading);
                if (result.error)
                    co_return SegmentationUploadOutcome{std::make_exception_ptr(*result.error)};
                co_return SegmentationUploadOutcome{};
            } catch (...) {
                co_return SegmentationUploadOutcome{std::current_exception()};
            }
        };
}

} // namespace halvane::sequences
