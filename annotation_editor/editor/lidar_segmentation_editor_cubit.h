#pragma once

#include "annotation_editor/editor/common_editor_cubit.h"

namespace kestrum::common {
class LidarSequence;
}

namespace annotation_editor {

// What the segmentation editor needs of its point-cloud segmentation figure.
class LidarSegmentationFigureData
{
public:
    virtual ~LidarSegmentationFigureData() = default;
    // The figure with empty segmentation data added for every frame of the sequence that has
    // none (the same figure when nothing is missing).
    [[nodiscard]] virtual FigurePtr
    withDataForAllFrames(const kestrum::common::LidarSequence &sequence) const = 0;
};

// Marks the point-cloud segmentation tool (the only tool whose instances get a category).
class LidarSegmentationToolKind
{
public:
    virtual ~LidarSegmentationToolKind() = default;
};

// Marks the segmentation tool's category choice; its option is the category (an int).
class ChangeCategoryToolActionKind
{
public:
    virtual ~ChangeCategoryToolActionKind() = default;
};

// The point-cloud segmentation editor of the sequence viewer: one segmentation figure whose
// tool is active whenever the editor is idle (after construction and after every finish).
class LidarSegmentationEditorCubit : public CommonEditorCubit
{
public:
    struct SegmentationSetup
    {
        std::vector<EditorActionCubitBase *> editorActionCubits;
        // The first entry's type is activated automatically.
        std::vector<FigureToolEntry> figureTools;
        std::shared_ptr<const kestrum::common::LidarSequence> lidarSequence;
        std::vector<std::unique_ptr<NonFigureToolCubit>> nonFigureTools;
        // A figure implementing LidarSegmentationFigureData.
        FigurePtr segmentationFigure;
        BoardTransformationProvider boardTransformationProvider;
        std::shared_ptr<EditorReportSink> reports;
    };

    explicit LidarSegmentationEditorCubit(SegmentationSetup setup, QObject *parent = nullptr);

    // For the segmentation figure's type: activates the first stored figure of that type
    // (reports "More than one lidar segmentation figure: <count>" when there are several;
    // throws std::logic_error "Lidar segmentation figure must exist" when there is none).
    void onFigureCreateRequested(FigureType figureType) override;
    QCoro::Task<void> onFigureToolFinished(bool saveFigure) override;
    // Gives the current instance the category, then completes it (the segmentation tool's
    // category option, then Done). An unexpected tool or a state without those actions is
    // reported and nothing changes; errors of the tool calls are traced and thrown on.
    void applyCategoryAndCompleteCurrentInstance(int category);

private:
    FigureType m_autoActivatedType;
    FigureType m_segmentationFigureType;
};

} // namespace annotation_editor
