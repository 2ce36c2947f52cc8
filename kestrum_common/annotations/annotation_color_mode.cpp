#include "kestrum_common/annotations/annotation_color_mode.h"

#include <array>
#include <utility>

namespace kestrum::common {

namespace {

struct ColorModeEntry
{
    AnnotationColorMode mode;
    const char *name;
    const char *label;
};

constexpr std::array<ColorModeEntry, 13> kAnnotationColorModeEntries{{
    {AnnotationColorMode::object, "object", "Object"},
    {AnnotationColorMode::label, "label", "Label"},
    {AnnotationColorMode::trackingUid, "trackingUid", "Tracking UID"},
    {AnnotationColorMode::occlusion, "occlusion", "Occlusion"},
    {AnnotationColorMode::truncation, "truncation", "Truncation"},
    {AnnotationColorMode::trafficLightState, "trafficLightState", "Traffic Light State"},
    {AnnotationColorMode::byClassification, "byClassification", "By classification"},
    {AnnotationColorMode::lanePosition, "lanePosition", "Lane position"},
    {AnnotationColorMode::brakeLight, "brakeLight", "Brake light"},
    {AnnotationColorMode::leftTurnSignal, "leftTurnSignal", "Left turn signal"},
    {AnnotationColorMode::rightTurnSignal, "rightTurnSignal", "Right turn signal"},
    {AnnotationColorMode::cipv, "cipv", "CIPV"},
    {AnnotationColorMode::source, "source", "Source"},
}};

const ColorModeEntry &colorModeEntry(AnnotationColorMode mode)
{
    return kAnnotationColorModeEntries[static_cast<std::size_t>(mode)];
}

} // namespace

QString annotationColorModeName(AnnotationColorMode mode)
{
    return QString::fromLatin1(colorModeEntry(mode).name);
}

std::optional<AnnotationColorMode> annotationColorModeFromName(const QString &name)
{
    for (const ColorModeEntry &e : kAnnotationColorModeEntries) {
        if (name == QLatin1String(e.name))
            return e.mode;
    }
    return std::nullopt;
}

QString annotationColorModeLabel(AnnotationColorMode mode)
{
    return QString::fromLatin1(colorModeEntry(mode).label);
}

} // namespace kestrum::common
