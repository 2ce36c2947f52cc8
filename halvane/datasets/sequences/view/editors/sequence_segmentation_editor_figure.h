#pragma once

#include <annotation_editor/editor/figure.h>
#include <annotation_editor/editor/lidar_segmentation_editor_cubit.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>

#include <vector>

namespace halvane::sequences {

struct SequenceSegmentationFigure;

// The sequence's point segmentation as the segmentation editor screen edits it: one entry per
// labelled frame; frames without labels get zero labels of their point count when the editor
// asks for every frame.
class SequenceSegmentationEditorFigure final
    : public annotation_editor::Figure,
      public annotation_editor::LidarSegmentationFigureKind,
      public annotation_editor::LidarSegmentationFigureData
{
public:
    SequenceSegmentationEditorFigure(
        QString uid, std::vector<annotation_editor::LidarFrameSegmentationEntry> frames);

    [[nodiscard]] static annotation_editor::FigurePtr
    fromSequenceFigure(const SequenceSegmentationFigure &figure);

    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return m_frames;
    }
    [[nodiscard]] annotation_editor::FigurePtr
    withDataForAllFrames(const kestrum::common::LidarSequence &sequence) const override;
    [[nodiscard]] bool equals(const annotation_editor::Figure &other) const override;

private:
    std::vector<annotation_editor::LidarFrameSegmentationEntry> m_frames;
};

} // namespace halvane::sequences
