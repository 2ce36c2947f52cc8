#pragma once

#include "halvane/datasets/sequences/models/sequence_known_label.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace halvane::sequences {

// Lookup maps over a sequence's known labels. Each walks the list in order, so a later label
// with the same key replaces an earlier one. The first three give nothing for an empty list.
[[nodiscard]] std::optional<std::map<int, std::uint32_t>>
knownLabelCodeColorMap(const std::vector<SequenceKnownLabel> &labels);
[[nodiscard]] std::optional<std::map<QString, std::uint32_t>>
knownLabelNameColorMap(const std::vector<SequenceKnownLabel> &labels);
[[nodiscard]] std::optional<std::map<int, QString>>
knownLabelCodeNameMap(const std::vector<SequenceKnownLabel> &labels);
[[nodiscard]] std::map<int, bool>
knownLabelCodeCountabilityMap(const std::vector<SequenceKnownLabel> &labels);

// Whether the key switches the page mode: the main-row digits 1 to 6, without the keypad.
[[nodiscard]] bool isModeSwitchingDigitKey(int key, bool fromKeypad);

} // namespace halvane::sequences
