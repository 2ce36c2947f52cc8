#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kestrum::common {
class LidarSequence;
struct LidarFrame;
} // namespace kestrum::common

namespace annotation_editor {

using LidarPointIndicesPerFrame =
    std::map<kestrum::common::LidarFrameKey, std::vector<std::int64_t>>;

// Point labels of the instance segmentation.
inline constexpr int kUnlabelledCategory = 0;
// Points selected but not yet given a category.
inline constexpr int kSelectedWithoutCategory = 254;
inline constexpr int kNoInstance = 0;

// One frame's labels: a category byte and an instance id for every point. The arrays are
// shared; equality follows their versions.
struct FrameObjectInstanceSegmentationData
{
    kestrum::common::LidarFrameKey frameKey;
    kestrum::common::ListBasedSegmentationData segmentationData;

    [[nodiscard]] FrameObjectInstanceSegmentationData
    copyWith(kestrum::common::ListBasedSegmentationData data) const
    {
        return {frameKey, std::move(data)};
    }
    [[nodiscard]] std::size_t pointCount() const
    {
        return segmentationData.labels().array ? segmentationData.labels().array->size() : 0;
    }

    bool operator==(const FrameObjectInstanceSegmentationData &) const = default;
};

// The instance segmentation of a whole lidar sequence: at most one entry per frame key.
class LidarObjectInstanceSegmentationFigureData
{
public:
    LidarObjectInstanceSegmentationFigureData() = default;
    explicit LidarObjectInstanceSegmentationFigureData(
        std::vector<FrameObjectInstanceSegmentationData> frameSegmentations)
        : m_frameSegmentations(std::move(frameSegmentations))
    {}

    [[nodiscard]] const std::vector<FrameObjectInstanceSegmentationData> &frameSegmentations() const
    {
        return m_frameSegmentations;
    }
    [[nodiscard]] LidarObjectInstanceSegmentationFigureData
    copyWith(std::vector<FrameObjectInstanceSegmentationData> frameSegmentations) const
    {
        return LidarObjectInstanceSegmentationFigureData(std::move(frameSegmentations));
    }
    // The entry of a frame, or nullptr.
    [[nodiscard]] const FrameObjectInstanceSegmentationData *
    frame(const kestrum::common::LidarFrameKey &frameKey) const;

    // Appends, in the sequence's frame order, a zero-labelled entry for every frame that has
    // none (point count: position values / 3). Existing entries are left alone. Returns the
    // number of entries added.
    int ensureDataForAllFramesPresent(const kestrum::common::LidarSequence &sequence);

    // Per frame, the ascending indices of the points that carry both the category and the
    // instance id; frames without such a point are left out. Scans every frame in full.
    [[nodiscard]] LidarPointIndicesPerFrame getPointIndices(int category, int instanceId) const;

    bool operator==(const LidarObjectInstanceSegmentationFigureData &) const = default;

private:
    std::vector<FrameObjectInstanceSegmentationData> m_frameSegmentations;
};

// A frame entry with zeroed labels for every point of the frame.
[[nodiscard]] FrameObjectInstanceSegmentationData
createEmptyFrameSegmentationData(const kestrum::common::LidarFrame &frame);


// The editor figure holding the instance segmentation of a lidar sequence; the figure that the
// segmentation tool and the point selection flow edit. Always valid.
class LidarObjectInstanceSegmentationFigure final : public Figure,
                                                    public FigureWithAttributes,
                                                    public LidarSegmentationFigureKind,
                                                    public LidarSegmentationFigureData
{
public:
    LidarObjectInstanceSegmentationFigure(
        QString uid, LidarObjectInstanceSegmentationFigureData data,
        LidarObjectInstanceSegmentationFigureAttributes attributes = {});

    // A figure with a new uid and no frames.
    [[nodiscard]] static LidarObjectInstanceSegmentationFigure empty();

    [[nodiscard]] const LidarObjectInstanceSegmentationFigureData &data() const { return m_data; }
    [[nodiscard]] const LidarObjectInstanceSegmentationFigureAttributes &attributes() const
    {
        return m_attributes;
    }
    // Same uid and attributes, the given data.
    [[nodiscard]] FigurePtr copyWith(LidarObjectInstanceSegmentationFigureData data) const;

    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
    [[nodiscard]] std::vector<LidarFrameSegmentationEntry> frameSegmentations() const override;
    // Figures are shared values, so the frames are added to a copy: the same figure comes
    // back when no frame was missing.
    [[nodiscard]] FigurePtr
    withDataForAllFrames(const kestrum::common::LidarSequence &sequence) const override;
    [[nodiscard]] bool equals(const Figure &other) const override;
    [[nodiscard]] bool isValid() const override { return true; }

private:
    LidarObjectInstanceSegmentationFigureData m_data;
    LidarObjectInstanceSegmentationFigureAttributes m_attributes;
};

// One instance and the frames in which at least one of its points lies, in the order found.
struct InstanceFramePresence
{
    int instanceId = 0;
    std::vector<kestrum::common::LidarFrameKey> frames;

    bool operator==(const InstanceFramePresence &) const = default;
};

// Where instances occur across frames, for the segmentation side panel.
class CrossFrameInstanceTracker final
{
public:
    // Every instance id met (frames in list order, points in index order) with the frames that
    // hold it. Instance id 0 and points of the selected-without-category code are skipped.
    [[nodiscard]] static std::vector<InstanceFramePresence>
    computeFramePresence(const LidarObjectInstanceSegmentationFigureData &data);
    // The frames' sequence indices, ascending, with runs of consecutive indices written as
    // "first-last" and the parts joined by ", " (e.g. "0-2, 5, 7-8"); empty for no frames.
    [[nodiscard]] static QString
    formatFrameRange(const std::vector<kestrum::common::LidarFrameKey> &frames);
};

} // namespace annotation_editor
