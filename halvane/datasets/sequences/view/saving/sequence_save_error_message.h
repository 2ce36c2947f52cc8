#pragma once

#include <QString>

#include <exception>

namespace halvane {
class S;
}

namespace halvane::sequences {

// The error code a failed save shows: the service's code when it sent one (or the code the
// upload gave its failure, such as "HV-S3-403"), else "HV-NET" when no answer came, "HV-"
// and the HTTP status when one came, and "HV-ERR" for any other failure. The API client's own
// transport codes ("network_error", "request_timeout", ...) are not shown as such: they map
// to "HV-NET", or to the status when the answer was unusable.
[[nodiscard]] QString saveErrorCode(const std::exception_ptr &error);

// The reason line of a failed segmentation save, a blank line and "Error code: " with the code.
[[nodiscard]] QString buildSaveErrorMessage(const S &texts, const std::exception_ptr &error);

} // namespace halvane::sequences
