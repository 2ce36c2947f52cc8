#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace halvane::sequences {

// One per-point category a sequence knows: its code (the category byte of a point), name,
// colour (opaque ARGB) and presentation.
struct SequenceKnownLabel
{
    int code = 0;
    QString name;
    std::uint32_t color = 0;
    std::optional<QString> iconName;
    std::optional<QUuid> articleUid;
    bool locked = false;
    bool isCountable = false;

    // Code 0, "Unlabeled"; code 255, "Unknown". Code 254 is reserved and never listed.
    [[nodiscard]] static SequenceKnownLabel unlabeled();
    [[nodiscard]] static SequenceKnownLabel unknown();
    static constexpr int kUnlabeledCode = 0;
    static constexpr int kReservedCode = 254;
    static constexpr int kUnknownCode = 255;

    bool operator==(const SequenceKnownLabel &) const = default;
};

} // namespace halvane::sequences
