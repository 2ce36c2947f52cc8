#include "halvane/datasets/sequences/view/widgets/sequence_known_label_maps.h"

#include <Qt>

namespace halvane::sequences {

namespace {

template <typename Key, typename Value, typename KeyOf, typename ValueOf>
std::map<Key, Value> knownLabelMapOf(const std::vector<SequenceKnownLabel> &labels, KeyOf keyOf,
                                     ValueOf valueOf)
{
    std::map<Key, Value> map;
    for (const auto &label : labels)
        map.insert_or_assign(keyOf(label), valueOf(label));
    return map;
}

} // namespace

std::optional<std::map<int, std::uint32_t>>
knownLabelCodeColorMap(const std::vector<SequenceKnownLabel> &labels)
{
    if (labels.empty())
        return std::nullopt;
    return knownLabelMapOf<int, std::uint32_t>(
        labels, [](const auto &label) { return label.code; },
        [](const auto &label) { return label.color; });
}

std::optional<std::map<QString, std::uint32_t>>
knownLabelNameColorMap(const std::vector<SequenceKnownLabel> &labels)
{
    if (labels.empty())
        return std::nullopt;
    return knownLabelMapOf<QString, std::uint32_t>(
        labels, [](const auto &label) { return label.name; },
        [](const auto &label) { return label.color; });
}

std::optional<std::map<int, QString>>
knownLabelCodeNameMap(const std::vector<SequenceKnownLabel> &labels)
{
    if (labels.empty())
        return std::nullopt;
    return knownLabelMapOf<int, QString>(
        labels, [](const auto &label) { return label.code; },
        [](const auto &label) { return label.name; });
}

std::map<int, bool> knownLabelCodeCountabilityMap(const std::vector<SequenceKnownLabel> &labels)
{
    return knownLabelMapOf<int, bool>(
        labels, [](const auto &label) { return label.code; },
        [](const auto &label) { return label.isCountable; });
}

bool isModeSwitchingDigitKey(int key, bool fromKeypad)
{
    return !fromKeypad && key >= Qt::Key_1 && key <= Qt::Key_6;
}

} // namespace halvane::sequences
