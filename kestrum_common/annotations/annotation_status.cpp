#include "kestrum_common/annotations/annotation_status.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace kestrum::common {

QString annotationStatusWireValue(AnnotationStatus status)
{
    switch (status) {
    case AnnotationStatus::accepted:
        return QStringLiteral("accepted");
    case AnnotationStatus::pending:
        return QStringLiteral("pending");
    case AnnotationStatus::rejected:
        return QStringLiteral("rejected");
    case AnnotationStatus::overlooked:
        break;
    }
    return QStringLiteral("overlooked");
}

std::optional<AnnotationStatus> annotationStatusFromString(const std::optional<QString> &text)
{
    if (text) {
        for (const auto status : {AnnotationStatus::accepted, AnnotationStatus::pending,
                                  AnnotationStatus::rejected, AnnotationStatus::overlooked}) {
            if (*text == annotationStatusWireValue(status))
                return status;
        }
    }
    telemetry::debugPrintAndCaptureException(QStringLiteral("Cannot parse status: ") +
                                             text.value_or(QStringLiteral("null")));
    return std::nullopt;
}

} // namespace kestrum::common
