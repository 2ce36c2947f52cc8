#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"

#include "annotation_editor/editor/editor_report_sink.h"

#include "kestrum_common/lidar/lidar_sequence.h"

#include <QPointer>

#include <stdexcept>

namespace annotation_editor {

namespace {

FigurePtr segmentationFigureForAllFrames(const FigurePtr &figure,
                                         const kestrum::common::LidarSequence *sequence)
{
    const auto *data = dynamic_cast<const LidarSegmentationFigureData *>(figure.get());
    if (!data)
        throw std::invalid_argument("The segmentation figure must implement "
                                    "LidarSegmentationFigureData");
    return sequence ? data->withDataForAllFrames(*sequence) : figure;
}

CommonEditorCubit::CommonSetup
segmentationCommonSetup(LidarSegmentationEditorCubit::SegmentationSetup &setup)
{
    if (setup.figureTools.empty())
        throw std::invalid_argument("The segmentation editor needs a figure tool");
    const FigurePtr figure =
        segmentationFigureForAllFrames(setup.segmentationFigure, setup.lidarSequence.get());
    return {std::make_shared<const NoOpCoordinatesProcessor>(),
            std::move(setup.editorActionCubits),
            std::move(setup.figureTools),
            FigureList({figure}),
            FigureList(),
            std::move(setup.nonFigureTools),
            std::move(setup.boardTransformationProvider),
            std::move(setup.reports)};
}

} // namespace

LidarSegmentationEditorCubit::LidarSegmentationEditorCubit(SegmentationSetup setup, QObject *parent)
    : CommonEditorCubit(segmentationCommonSetup(setup), parent),
      m_autoActivatedType(figureToolTypes().front()),
      m_segmentationFigureType(state().figures[0]->figureType())
{
    onFigureCreateRequested(m_autoActivatedType);
}

void LidarSegmentationEditorCubit::onFigureCreateRequested(FigureType figureType)
{
    if (figureType != m_segmentationFigureType) {
        CommonEditorCubit::onFigureCreateRequested(figureType);
        return;
    }
    std::vector<FigurePtr> stored;
    for (const FigurePtr &figure : state().figures) {
        if (figure->figureType() == figureType)
            stored.push_back(figure);
    }
    if (stored.empty())
        throw std::logic_error("Lidar segmentation figure must exist");
    if (stored.size() > 1)
        reports().reportMessage(QStringLiteral("More than one lidar segmentation figure: ") +
                                QString::number(stored.size()));
    onFigureActivated(stored.front());
}

QCoro::Task<void> LidarSegmentationEditorCubit::onFigureToolFinished(bool saveFigure)
{
    QPointer<LidarSegmentationEditorCubit> self(this);
    co_await CommonEditorCubit::onFigureToolFinished(saveFigure);
    if (!self || isClosed())
        co_return;
    onFigureCreateRequested(m_autoActivatedType);
}

} // namespace annotation_editor
