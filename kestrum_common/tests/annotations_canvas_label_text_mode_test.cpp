#include "kestrum_common/annotations/annotation_canvas_label_text_mode.h"

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

TEST(AnnotationCanvasLabelTextModeTexts, NamesLabelsAndTextForms)
{
    struct Case
    {
        AnnotationCanvasLabelTextMode mode;
        const char *name;
        const char *label;
    };
    const Case cases[] = {
        {AnnotationCanvasLabelTextMode::object, "object", "Object name"},
        {AnnotationCanvasLabelTextMode::label, "label", "Labels"},
        {AnnotationCanvasLabelTextMode::trackingUid, "trackingUid", "Tracking UID"},
        {AnnotationCanvasLabelTextMode::taskResultUid, "taskResultUid", "Task Result UID"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(annotationCanvasLabelTextModeName(c.mode), QLatin1String(c.name));
        EXPECT_EQ(annotationCanvasLabelTextModeLabel(c.mode), QLatin1String(c.label));
        EXPECT_EQ(annotationCanvasLabelTextModeText(c.mode),
                  QStringLiteral("AnnotationCanvasLabelTextMode.") + QLatin1String(c.name));
        EXPECT_EQ(annotationCanvasLabelTextModeFromName(QLatin1String(c.name)), c.mode);
    }
    EXPECT_EQ(annotationCanvasLabelTextModeFromName(QStringLiteral("Object")), std::nullopt);
    EXPECT_EQ(annotationCanvasLabelTextModeFromName(QString()), std::nullopt);
}

} // namespace
} // namespace kestrum::common
