#pragma once

#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace halvane::sequences {

// The persistent instance registry of a sequence's segmentation: local instance id to object
// uid and category, loaded from the sequence's labels and changed by the segmentation tool.
// The labels-to-figures conversion loads it and the segmentation save reads and clears it, so
// both see one registry. Only ids 1 to 65534 are kept.
class SequenceInstanceRegistry final : public SegmentationInstanceRegistry
{
public:
    static constexpr int kFirstInstanceId = 1;
    static constexpr int kLastInstanceId = 65534;

    // Replaces the entries with the loaded ones; a freshly loaded registry is clean.
    void loadFromMetadata(const SequenceInstanceRegistryInput &input);
    // Gives an instance its object and category; ids outside the range are refused (false).
    bool assign(int instanceId, const QString &objectUid, std::uint8_t category);
    void remove(int instanceId);

    [[nodiscard]] std::optional<QString> objectUidOf(int instanceId) const;
    [[nodiscard]] std::optional<std::uint8_t> categoryOf(int instanceId) const;
    [[nodiscard]] bool isStuffCategory(int category) const;
    [[nodiscard]] const SequenceInstanceRegistryInput &entries() const { return m_entries; }

    [[nodiscard]] bool isMapDirty() const override { return m_dirty; }
    [[nodiscard]] QMap<QString, QString> toMetadataMap() const override;
    void clearMapDirty() override { m_dirty = false; }

private:
    SequenceInstanceRegistryInput m_entries;
    bool m_dirty = false;
};

} // namespace halvane::sequences
