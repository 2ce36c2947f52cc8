#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QString>

#include <vector>

namespace kestrum::ui_kit {

// One figure of a proficiency tier, e.g. ">95%" "approval".
struct ProficiencyStat
{
    UIKitIcon icon;
    QString value;
    QString label;
    bool operator==(const ProficiencyStat &) const = default;
};

// One coworker proficiency tier.
struct Proficiency
{
    QColor color;
    QString name;
    QString description;
    std::vector<ProficiencyStat> stats;
    UIKitIcon icon;
    bool operator==(const Proficiency &) const = default;
};

// The four metal tiers, best first: Platinum, Gold, Silver, Bronze.
[[nodiscard]] const std::vector<Proficiency> &metalicTiers();

// The index into metalicTiers() that a weekly approval rate (in percent) reaches: 95 or more
// Platinum, 85 or more Gold, 75 or more Silver, else Bronze (also for a rate that is not a
// number).
[[nodiscard]] int proficiencyTierIndex(double approvalRate);

// The glyph a tier card draws for an icon: the icon itself when the installed icon font has it,
// else the nearest free glyph (the tier medal as an award, the approval mark as a certificate),
// so no figure shows a missing-glyph box.
[[nodiscard]] UIKitIcon proficiencyShownGlyph(UIKitIcon icon);

} // namespace kestrum::ui_kit
