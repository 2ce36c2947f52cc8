#include "halvane/datasets/sequences/view/editors/sequence_segmentation_editor_figure.h"

#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <algorithm>

namespace halvane::sequences {

SequenceSegmentationEditorFigure::SequenceSegmentationEditorFigure(
    QString uid, std::vector<annotation_editor::LidarFrameSegmentationEntry> frames)
    : Figure(std::move(uid)), m_frames(std::move(frames))
{}

annotation_editor::FigurePtr
SequenceSegmentationEditorFigure::fromSequenceFigure(const SequenceSegmentationFigure &figure)
{
    std::vector<annotation_editor::LidarFrameSegmentationEntry> frames;
    frames.reserve(figure.frames.size());
    for (const auto &frame : figure.frames)
        frames.push_back(
            {frame.frameKey,
             std::make_shared<const kestrum::common::ListBasedSegmentationData>(frame.data)});
    return annotation_editor::FigurePtr(std::make_shared<SequenceSegmentationEditorFigure>(
        figure.uid.toString(QUuid::WithoutBraces), std::move(frames)));
}

annotation_editor::FigurePtr SequenceSegmentationEditorFigure::withDataForAllFrames(
    const kestrum::common::LidarSequence &sequence) const
{
    auto frames = m_frames;
    for (const auto &frame : sequence.frames()) {
        const bool present = std::any_of(frames.begin(), frames.end(), [&frame](const auto &entry) {
            return entry.frameKey == frame.frameKey;
        });
        if (present)
            continue;
        const auto points = frame.data.points ? frame.data.points->length() / 3 : 0;
        frames.push_back(
            {frame.frameKey,
             std::make_shared<const kestrum::common::ListBasedSegmentationData>(
                 std::make_shared<kestrum::common::ListBasedSegmentationData::LabelArray>(
                     static_cast<std::size_t>(points), std::uint8_t(0)))});
    }
    if (frames.size() == m_frames.size())
        return annotation_editor::FigurePtr(
            std::make_shared<SequenceSegmentationEditorFigure>(*this));
    return annotation_editor::FigurePtr(
        std::make_shared<SequenceSegmentationEditorFigure>(uid(), std::move(frames)));
}

bool SequenceSegmentationEditorFigure::equals(const annotation_editor::Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &same = static_cast<const SequenceSegmentationEditorFigure &>(other);
    if (same.m_frames.size() != m_frames.size())
        return false;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        if (!(same.m_frames[i].frameKey == m_frames[i].frameKey) ||
            same.m_frames[i].data != m_frames[i].data)
            return false;
    }
    return true;
}

} // namespace halvane::sequences
