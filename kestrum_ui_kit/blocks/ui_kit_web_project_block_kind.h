#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/decorations/shapes_custom_painter.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kestrum::ui_kit {

enum class UIKitWebProjectBlockType { input, station };

// What a block kind fixes: caption, glyph, badge shape and accent colour.
struct UIKitWebProjectBlockKind
{
    QString caption;
    UIKitIcon glyph;
    UIKitWebProjectBadgeType badge;
    QColor accent;

    [[nodiscard]] static UIKitWebProjectBlockKind of(UIKitWebProjectBlockType type);
};

struct UIKitWebProjectBadgeLook
{
    UIKitWebProjectBadgeType type;
    QColor color;
    UIKitIcon glyph;
    bool operator==(const UIKitWebProjectBadgeLook &) const = default;
};

// The badge of a block in error, on the graph and in its editor: a red triangle with "!".
[[nodiscard]] UIKitWebProjectBadgeLook projectErrorBadge();
// The badge of a block: its kind's, except that the error status gives a red triangle with "!".
[[nodiscard]] UIKitWebProjectBadgeLook projectBadgeFor(UIKitWebProjectBlockType type,
                                                       std::optional<UIKitStatus> status);
// The text of a hash chip: the first six characters (a shorter hash whole).
[[nodiscard]] QString projectHashChipText(const QString &hash);

} // namespace kestrum::ui_kit
