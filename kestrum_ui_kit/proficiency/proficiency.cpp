#include "kestrum_ui_kit/proficiency/proficiency.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/icons/font_awesome_catalog.h"

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr char32_t kTierGlyph = 0xE5D2;
constexpr char32_t kApprovalGlyph = 0xF336;
constexpr char32_t kAwardGlyph = 0xF559;
constexpr char32_t kCertificateGlyph = 0xF0A3;

Proficiency tier(QRgb color, const char *name, const char *description, const char *approval)
{
    return {QColor::fromRgba(color),
            QString::fromUtf8(name),
            QString::fromUtf8(description),
            {{UIKitIcon::solid(kApprovalGlyph), QString::fromUtf8(approval),
              QStringLiteral("approval")}},
            UIKitIcon::light(kTierGlyph)};
}
} // namespace

const std::vector<Proficiency> &metalicTiers()
{
    static const std::vector<Proficiency> tiers = {
        tier(0xFFD291F1, "Platinum", "5% of coworkers", ">95%"),
        tier(0xFFF7B100, "Gold", "20% of coworkers", ">85%"),
        tier(0xFFE6E8ED, "Silver", "40% of coworkers", ">75%"),
        tier(0xFFB24E2D, "Bronze", "", ">50%"),
    };
    return tiers;
}

int proficiencyTierIndex(double approvalRate)
{
    if (std::isnan(approvalRate))
        return 3;
    if (approvalRate >= 95)
        return 0;
    if (approvalRate >= 85)
        return 1;
    if (approvalRate >= 75)
        return 2;
    return 3;
}

UIKitIcon proficiencyShownGlyph(UIKitIcon icon)
{
    const UIKitIcon free = withFreeGlyph(icon);
    const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
    if (free.isNull() || catalog.hasGlyph(free.face, free.codePoint))
        return free;
    if (icon.codePoint == kTierGlyph)
        return UIKitIcon::solid(kAwardGlyph);
    if (icon.codePoint == kApprovalGlyph)
        return UIKitIcon::solid(kCertificateGlyph);
    return free;
}

} // namespace kestrum::ui_kit
