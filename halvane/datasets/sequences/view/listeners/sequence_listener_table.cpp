#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"

#include <kestrum_telemetry/kestrum_telemetry_logger.h>

namespace halvane::sequences {

void reportSequenceListenerError(const std::exception_ptr &error)
{
    kestrum::telemetry::debugPrintException(error);
}

} // namespace halvane::sequences
