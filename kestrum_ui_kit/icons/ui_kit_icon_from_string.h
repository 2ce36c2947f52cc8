#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QHash>
#include <QString>

#include <optional>

namespace kestrum::ui_kit {

// Icon names that arrive as text (labels, classifications, projects) to glyphs. A name is the
// style word "light" or "solid" and the Font Awesome name in upper camel case
// ("solidMagnifyingGlassArrowRight", "lightZero"); lookups are case-sensitive.
class UIKitIconFromString final
{
public:
    // The glyph of the name, or the light fallback glyph for an unknown or absent name.
    [[nodiscard]] static UIKitIcon get(const std::optional<QString> &name);
    // The name with a leading "solid" replaced by "light"; absent gives the light fallback.
    [[nodiscard]] static UIKitIcon getLight(const std::optional<QString> &name);
    // The name with a leading "light" replaced by "solid"; absent gives the solid fallback.
    [[nodiscard]] static UIKitIcon getSolid(const std::optional<QString> &name);

    [[nodiscard]] static UIKitIcon lightFallback();
    [[nodiscard]] static UIKitIcon solidFallback();

    // "magnifying-glass" -> "MagnifyingGlass", "360-degrees" -> "ThreeHundredSixtyDegrees".
    [[nodiscard]] static QString camelName(const QString &fontAwesomeName);
    [[nodiscard]] static const QHash<QString, UIKitIcon> &table();
};

} // namespace kestrum::ui_kit
