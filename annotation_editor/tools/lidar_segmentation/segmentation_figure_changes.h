#pragma once

#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"
#include "annotation_editor/tools/lidar_segmentation/segmentation_tool_change.h"

#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class PersistentInstanceRegistry;
class PointOverrideRegistry;

// The points of one frame that a change relabels, with the labels they had when the change was
// built (aligned by position).
struct PointLabelsFrameChangeInfo
{
    std::vector<std::int64_t> pointIndices;
    std::vector<std::uint8_t> previousCategories;
    std::vector<std::uint16_t> previousInstanceIds;

    // The indices with their current labels in the frame (0 for an index outside it).
    [[nodiscard]] static PointLabelsFrameChangeInfo
    fromCurrentLabels(const FrameObjectInstanceSegmentationData &frame,
                      std::vector<std::int64_t> pointIndices);

    bool operator==(const PointLabelsFrameChangeInfo &) const = default;
};

using AddToSelectionFrameChangeInfo = PointLabelsFrameChangeInfo;
using MergeFrameInfo = PointLabelsFrameChangeInfo;
using SplitFrameInfo = PointLabelsFrameChangeInfo;

struct SubtractFromSelectionFrameChangeInfo
{
    std::vector<std::int64_t> pointIndices;
};

// Reads, for every frame of the map that the figure holds, the current labels of the listed
// points.
[[nodiscard]] std::map<kestrum::common::LidarFrameKey, PointLabelsFrameChangeInfo>
pointLabelsFrameChanges(const LidarObjectInstanceSegmentationFigureData &data,
                        const LidarPointIndicesPerFrame &pointIndices);

// A registry entry kept by merge and split changes to bind an instance again.
struct SavedInstanceBinding
{
    int categoryId = 0;
    QUuid uuid;
};

// An edit of the segmentation figure's labels. Labels are written in place into the shared
// arrays; the frames a change names get entries with array versions one higher, the others
// stay as they are.
class FigureSegmentationToolChange
    : public SegmentationToolChange,
      public UndoRedoChange<LidarObjectInstanceSegmentationFigureData>
{
};

// Gives the listed points a category and an instance id; the first time a point is added
// within the flow's activation, its prior labels go to the override registry.
class AddToSelectionSegmentationChange final : public FigureSegmentationToolChange
{
public:
    AddToSelectionSegmentationChange(
        int category, int instanceId,
        std::map<kestrum::common::LidarFrameKey, AddToSelectionFrameChangeInfo> frameChanges,
        std::shared_ptr<PointOverrideRegistry> pointOverrideRegistry);

    LidarObjectInstanceSegmentationFigureData
    redo(const LidarObjectInstanceSegmentationFigureData &current) override;
    LidarObjectInstanceSegmentationFigureData
    undo(const LidarObjectInstanceSegmentationFigureData &current) override;

    [[nodiscard]] int category() const { return m_category; }
    [[nodiscard]] int instanceId() const { return m_instanceId; }

private:
    int m_category;
    int m_instanceId;
    std::map<kestrum::common::LidarFrameKey, AddToSelectionFrameChangeInfo> m_frameChanges;
    std::shared_ptr<PointOverrideRegistry> m_pointOverrideRegistry;
};

// Takes the listed points out of the selection: each gets back the labels it had before it
// was first added (a point without such a record keeps its labels).
class SubtractFromSelectionSegmentationChange final : public FigureSegmentationToolChange
{
public:
    SubtractFromSelectionSegmentationChange(
        int category, int instanceId,
        std::map<kestrum::common::LidarFrameKey, SubtractFromSelectionFrameChangeInfo> frameChanges,
        std::shared_ptr<PointOverrideRegistry> pointOverrideRegistry);

    LidarObjectInstanceSegmentationFigureData
    redo(const LidarObjectInstanceSegmentationFigureData &current) override;
    LidarObjectInstanceSegmentationFigureData
    undo(const LidarObjectInstanceSegmentationFigureData &current) override;

private:
    int m_category;
    int m_instanceId;
    std::map<kestrum::common::LidarFrameKey, SubtractFromSelectionFrameChangeInfo> m_frameChanges;
    std::shared_ptr<PointOverrideRegistry> m_pointOverrideRegistry;
};

// Merges source instances into a target: their points take the target's id and the change's
// category, and the sources leave the registry; undo binds them to their old UUIDs again.
class MergeInstancesSegmentationChange final : public FigureSegmentationToolChange
{
public:
    MergeInstancesSegmentationChange(
        int targetInstanceId, int category, std::vector<int> sourceInstanceIds,
        std::map<kestrum::common::LidarFrameKey, MergeFrameInfo> frameChanges,
        std::shared_ptr<PersistentInstanceRegistry> registry);

    LidarObjectInstanceSegmentationFigureData
    redo(const LidarObjectInstanceSegmentationFigureData &current) override;
    LidarObjectInstanceSegmentationFigureData
    undo(const LidarObjectInstanceSegmentationFigureData &current) override;

    // The source entries, taken on the first redo.
    [[nodiscard]] const std::optional<std::map<int, SavedInstanceBinding>> &savedInstances() const
    {
        return m_savedInstances;
    }

private:
    int m_targetInstanceId;
    int m_category;
    std::vector<int> m_sourceInstanceIds;
    std::map<kestrum::common::LidarFrameKey, MergeFrameInfo> m_frameChanges;
    std::shared_ptr<PersistentInstanceRegistry> m_registry;
    std::optional<std::map<int, SavedInstanceBinding>> m_savedInstances;
};

// Moves points of an instance to a new instance (already created in the registry when the
// change is first applied); undo unbinds the new id and redo binds it to the same UUID again.
class SplitInstanceSegmentationChange final : public FigureSegmentationToolChange
{
public:
    SplitInstanceSegmentationChange(
        int newInstanceId, int category,
        std::map<kestrum::common::LidarFrameKey, SplitFrameInfo> frameChanges,
        std::shared_ptr<PersistentInstanceRegistry> registry);

    LidarObjectInstanceSegmentationFigureData
    redo(const LidarObjectInstanceSegmentationFigureData &current) override;
    LidarObjectInstanceSegmentationFigureData
    undo(const LidarObjectInstanceSegmentationFigureData &current) override;

private:
    int m_newInstanceId;
    int m_category;
    std::map<kestrum::common::LidarFrameKey, SplitFrameInfo> m_frameChanges;
    std::shared_ptr<PersistentInstanceRegistry> m_registry;
    std::optional<SavedInstanceBinding> m_savedInstance;
};

} // namespace annotation_editor
