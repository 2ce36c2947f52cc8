#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// How annotations are coloured, in index order.
enum class AnnotationColorMode {
    object,
    label,
    trackingUid,
    occlusion,
    truncation,
    trafficLightState,
    byClassification,
    lanePosition,
    brakeLight,
    leftTurnSignal,
    rightTurnSignal,
    cipv,
    source,
};

// The value's name ("trackingUid"), as page addresses carry it.
[[nodiscard]] QString annotationColorModeName(AnnotationColorMode mode);
// The mode whose name equals `name` exactly.
[[nodiscard]] std::optional<AnnotationColorMode> annotationColorModeFromName(const QString &name);
// The label shown to people ("Tracking UID").
[[nodiscard]] QString annotationColorModeLabel(AnnotationColorMode mode);

} // namespace kestrum::common
