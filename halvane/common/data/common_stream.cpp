#include "halvane/common/data/common_stream.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace halvane::stream_detail {

void reportListenerFailure(const std::exception_ptr &error)
{
    kestrum::telemetry::debugPrintAndCaptureException(error);
}

} // namespace halvane::stream_detail
