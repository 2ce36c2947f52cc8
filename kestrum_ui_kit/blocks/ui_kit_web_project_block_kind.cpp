#include "kestrum_ui_kit/blocks/ui_kit_web_project_block_kind.h"

namespace kestrum::ui_kit {

UIKitWebProjectBlockKind UIKitWebProjectBlockKind::of(UIKitWebProjectBlockType type)
{
    if (type == UIKitWebProjectBlockType::station)
        return {QStringLiteral("Annotate"), UIKitIcon::solid(0xE212),
                UIKitWebProjectBadgeType::rectangle, QColor::fromRgba(0xFF50CC3D)};
    return {QStringLiteral("Data Source"), UIKitIcon::solid(0xF1C0),
            UIKitWebProjectBadgeType::hexagon, QColor::fromRgba(0xFFA422E1)};
}

UIKitWebProjectBadgeLook projectErrorBadge()
{
    return {UIKitWebProjectBadgeType::triangle, QColor::fromRgba(0xFFD93636),
            UIKitIcon::solid(0x0021)};
}

UIKitWebProjectBadgeLook projectBadgeFor(UIKitWebProjectBlockType type,
                                         std::optional<UIKitStatus> status)
{
    if (status == UIKitStatus::error)
        return projectErrorBadge();
    const UIKitWebProjectBlockKind kind = UIKitWebProjectBlockKind::of(type);
    return {kind.badge, kind.accent, kind.glyph};
}

QString projectHashChipText(const QString &hash)
{
    return hash.left(6);
}

} // namespace kestrum::ui_kit
