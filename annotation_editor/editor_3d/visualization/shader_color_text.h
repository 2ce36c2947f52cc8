#pragma once

#include "scene/math/color.h"

#include <QString>
#include <QStringList>

namespace annotation_editor {

// "vec4(r, g, b, 1.0)" with the channels at the given count of decimals.
[[nodiscard]] QString opaqueVec4Text(const scene::Color &color, int decimals);
// "r, g, b" with the channels at the given count of decimals.
[[nodiscard]] QString rgbChannelsText(const scene::Color &color, int decimals);
// GLSL functions hue2rgb(f1, f2, hue) and hsl2rgb(h, s, l) -> vec4 (alpha 1); with a prefix
// they are named <prefix>Hue2rgb and <prefix>Hsl2rgb.
[[nodiscard]] QString hslToRgbFunctionsText(const QString &prefix);
// Joins if-branches written as "else if (...) {...}" into one chain starting with a plain if.
[[nodiscard]] QString joinElseIfChain(const QStringList &branches);

} // namespace annotation_editor
