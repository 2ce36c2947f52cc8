#pragma once

#include "kestrum_common/annotations/annotation_data.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace halvane {

// Annotation data prepared for drawing.
struct AnnotationDataWithColor
{
    std::shared_ptr<const kestrum::common::AnnotationData> data;
    QColor color;
    bool highlightMachineMade = false;
    double defaultFillOpacity = 0;
};

struct AnnotationDataWithColorAndChildLabels : AnnotationDataWithColor
{
    QStringList childLabels;
};

// What the drawer reads of an annotation.
struct DrawableAnnotation
{
    std::shared_ptr<const kestrum::common::AnnotationData> data;
    std::optional<QString> reporterName;
    std::optional<bool> edited;
};

} // namespace halvane
