#include "kestrum_common/annotations/annotation_canvas_label_text_mode.h"

#include <array>

namespace kestrum::common {
namespace {

struct CanvasLabelTextModeEntry
{
    AnnotationCanvasLabelTextMode mode;
    const char *name;
    const char *label;
};

constexpr std::array<CanvasLabelTextModeEntry, 4> kCanvasLabelTextModeEntries{{
    {AnnotationCanvasLabelTextMode::object, "object", "Object name"},
    {AnnotationCanvasLabelTextMode::label, "label", "Labels"},
    {AnnotationCanvasLabelTextMode::trackingUid, "trackingUid", "Tracking UID"},
    {AnnotationCanvasLabelTextMode::taskResultUid, "taskResultUid", "Task Result UID"},
}};

const CanvasLabelTextModeEntry &canvasLabelTextModeEntry(AnnotationCanvasLabelTextMode mode)
{
    return kCanvasLabelTextModeEntries[static_cast<std::size_t>(mode)];
}

} // namespace

QString annotationCanvasLabelTextModeName(AnnotationCanvasLabelTextMode mode)
{
    return QString::fromLatin1(canvasLabelTextModeEntry(mode).name);
}

std::optional<AnnotationCanvasLabelTextMode>
annotationCanvasLabelTextModeFromName(const QString &name)
{
    for (const CanvasLabelTextModeEntry &entry : kCanvasLabelTextModeEntries) {
        if (name == QLatin1String(entry.name))
            return entry.mode;
    }
    return std::nullopt;
}

QString annotationCanvasLabelTextModeLabel(AnnotationCanvasLabelTextMode mode)
{
    return QString::fromLatin1(canvasLabelTextModeEntry(mode).label);
}

QString annotationCanvasLabelTextModeText(AnnotationCanvasLabelTextMode mode)
{
    return QStringLiteral("AnnotationCanvasLabelTextMode.") +
           annotationCanvasLabelTextModeName(mode);
}

} // namespace kestrum::common
