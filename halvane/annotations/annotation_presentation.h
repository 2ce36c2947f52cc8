#pragma once

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_common/annotations/annotation_canvas_label_text_mode.h"
#include "kestrum_common/annotations/annotation_color_mode.h"

#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace halvane::annotations {

using kestrum::common::AnnotationCanvasLabelTextMode;

struct TagLine
{
    AnnotationCanvasLabelTextMode mode = AnnotationCanvasLabelTextMode::object;
    QString text;
    bool operator==(const TagLine &) const = default;
};

// One label chip drawn beside an annotation. Two chips with the same label and colour are the
// same chip (sets merge them), whatever annotation they came from.
struct LabelRenderingInfo
{
    QString label;
    QRgb color = 0;
    kestrum::common::AnnotationPtr annotation;

    [[nodiscard]] LabelRenderingInfo copyWith(std::optional<QRgb> newColor,
                                              std::optional<QString> newLabel) const
    {
        return {newLabel.value_or(label), newColor.value_or(color), annotation};
    }
    bool operator==(const LabelRenderingInfo &o) const
    {
        return label == o.label && color == o.color;
    }
};

// Between a parent classification's value and a nested one in a grouped label.
inline constexpr const char *kClassificationNestingSeparator = "\u203a";

// The user's colour choices for annotations.
struct AnnotationColorOptions
{
    using ColorLookup = std::function<std::optional<QRgb>(const QString &)>;
    std::optional<QString> classificationName;
    kestrum::common::AnnotationColorMode colorMode = kestrum::common::AnnotationColorMode::object;
    bool isQuendalDataset = false;
    // The service's colour of a text (an object or classification value), when it has one.
    ColorLookup serverColorLookup;
};

// The colours, texts and tag lines of annotations under the user's choices.
class AnnotationPresentation
{
public:
    // Never fails: any failure of the mode's rule gives the object's colour.
    [[nodiscard]] static QRgb getColor(const kestrum::common::Annotation &annotation,
                                       const AnnotationColorOptions &options = {});
    // The chips of the annotation's classification tree (accepted ones only when asked).
    [[nodiscard]] static std::vector<LabelRenderingInfo>
    classificationsGrouped(const kestrum::common::Annotation &annotation,
                           bool acceptedOnly = false);
    [[nodiscard]] static QString getText(const kestrum::common::Annotation &annotation,
                                         AnnotationCanvasLabelTextMode mode);
    [[nodiscard]] static std::vector<TagLine>
    tagLines(const kestrum::common::Annotation &annotation,
             const std::vector<AnnotationCanvasLabelTextMode> &modes);
};

} // namespace halvane::annotations
