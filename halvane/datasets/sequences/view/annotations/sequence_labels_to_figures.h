#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace annotation_editor {
class LidarObjectInstanceSegmentationFigure;
class PersistentInstanceRegistry;
} // namespace annotation_editor

namespace kestrum::common {
class LidarSequence;
struct LabelsLoaderState;
} // namespace kestrum::common

namespace halvane::sequences {

struct SequenceKnownLabel;

// What the persistent instance registry of the segmentation is loaded from: the instances of
// the loaded labels with their object uids and categories, stuff instances collapsed.
struct SequenceInstanceRegistryInput
{
    // Instance id → object uid text; ids outside 1..65534 never get here.
    std::map<int, QString> objectUidOfInstance;
    // Instance id → the category of the first point seen with it.
    std::map<int, std::uint8_t> categoryOfInstance;
    // Codes of the known labels that are not countable.
    std::set<int> stuffCategories;

    bool operator==(const SequenceInstanceRegistryInput &) const = default;
};

// Instance id → set of frames in which it has points.
using SequenceInstanceFramePresence = std::map<int, std::set<kestrum::common::LidarFrameKey>>;

// Turns the per-frame label files of a sequence into the instance registry input, the frame
// presence of each instance and the segmentation figure. The registry input and the stuff
// remap table built with it are kept by this object.
class SequenceLabelsToFigures final
{
public:
    // Category code of a selection without category; it never counts as presence.
    static constexpr std::uint8_t kPendingSelectionCategory = 254;

    // Nothing when the labels carry no instance maps (or only empty ones). Every stuff
    // category keeps its first instance: later instances of it are remapped to that one and
    // left out of the registry.
    [[nodiscard]] std::optional<SequenceInstanceRegistryInput>
    buildInstanceRegistry(const kestrum::common::LabelsLoaderState &labels,
                          const std::vector<SequenceKnownLabel> &knownLabels);

    // The registry the segmentation tool and the save share, loaded from buildInstanceRegistry's
    // input; nothing when that gives nothing. A malformed UUID text loads nothing: it is
    // reported and no registry is made.
    [[nodiscard]] std::shared_ptr<annotation_editor::PersistentInstanceRegistry>
    buildPersistentInstanceRegistry(const kestrum::common::LabelsLoaderState &labels,
                                    const std::vector<SequenceKnownLabel> &knownLabels);

    // Over the loaded arrays as they are; instance 0 and the pending-selection category do not
    // count.
    [[nodiscard]] static SequenceInstanceFramePresence
    framePresence(const kestrum::common::LabelsLoaderState &labels);

    // The segmentation figure with a new uid and one frame per labelled frame that is loaded.
    // std::logic_error "Labels must be loaded" without labels, "Data integrity issue" when a
    // frame's label count is not its point count. Frames without labels get zero arrays of the
    // point count. The figure's arrays are copies: the loaded labels stay as they are.
    [[nodiscard]] annotation_editor::LidarObjectInstanceSegmentationFigure
    createSegmentationFigure(const kestrum::common::LabelsLoaderState &labels,
                             const kestrum::common::LidarSequence &loadedFrames) const;

    // A copy of the ids with every remapped stuff instance replaced by its canonical one; the
    // same values without a remap table.
    [[nodiscard]] std::shared_ptr<kestrum::common::ListBasedSegmentationData::InstanceIdArray>
    remapStuffInstanceIds(
        const kestrum::common::ListBasedSegmentationData::InstanceIdArray &instanceIds) const;

    // Later stuff instance id → its canonical id; empty when nothing was remapped.
    [[nodiscard]] const std::map<int, int> &stuffRemapTable() const { return m_remap; }

private:
    std::map<int, int> m_remap;
    // Dense form of m_remap (id → id) for the per-point pass; empty without a table.
    std::vector<std::uint16_t> m_remapLookup;
};

} // namespace halvane::sequences
