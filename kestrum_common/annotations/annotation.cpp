#include "kestrum_common/annotations/annotation.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace kestrum::common {

bool AnnotationFields::operator==(const AnnotationFields &o) const
{
    if (children.size() != o.children.size())
        return false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto &a = children[i];
        const auto &b = o.children[i];
        if (a != b && (!a || !b || !(*a == *b)))
            return false;
    }
    return metadata == o.metadata && project == o.project && annotatorName == o.annotatorName &&
           reviewerName == o.reviewerName && status == o.status && uid == o.uid &&
           reviewerUid == o.reviewerUid && reviewerUsername == o.reviewerUsername &&
           reviewerPicture == o.reviewerPicture && annotatorUid == o.annotatorUid &&
           annotatorUsername == o.annotatorUsername && annotatorPicture == o.annotatorPicture &&
           wasEdited == o.wasEdited;
}

std::optional<DoubleRect> Annotation::enclosingRect() const
{
    if (const auto *withRect = dynamic_cast<const AnnotationDataWithRect *>(&data()))
        return withRect->rect();
    if (m_kind == AnnotationKind::classification)
        return std::nullopt;
    telemetry::debugPrintAndCaptureMessage(
        QStringLiteral("Should implement enclosingRect for annotation: ") + strObject());
    return std::nullopt;
}

bool Annotation::operator==(const Annotation &other) const
{
    if (this == &other)
        return true;
    return m_kind == other.m_kind && equalPayload(other) && m_fields == other.m_fields;
}

const AnnotationPtr &InvalidAnnotation::instance()
{
    static const AnnotationPtr invalid = std::make_shared<const InvalidAnnotation>();
    return invalid;
}

} // namespace kestrum::common
