#pragma once

#include "kestrum_common/annotations/annotation.h"

#include <QString>

namespace kestrum::common {

// Where an annotation came from, read from its metadata "provenance" (or "_provenance").
struct AnnotationSource
{
    QString key;
    QString label;
    bool isKnown = false;

    [[nodiscard]] static AnnotationSource manual();
    [[nodiscard]] static AnnotationSource converted3d();
    [[nodiscard]] static AnnotationSource imported();
    [[nodiscard]] static AnnotationSource unspecified();
    // A model's source: keyed by the run id (else the model), labelled "<model> — <run id>"
    // or whichever of the two is present.
    [[nodiscard]] static AnnotationSource of(const Annotation &annotation);

    bool operator==(const AnnotationSource &) const = default;
};

} // namespace kestrum::common
