#include "annotation_editor/editor/lidar_segmentation_editor_cubit.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <stdexcept>

namespace annotation_editor {

namespace {

QString segmentationActionTypes(const FigureToolStatePtr &state)
{
    QStringList types;
    if (state) {
        for (const ToolActionPtr &action : state->toolActions)
            types << action->typeName();
    }
    return listText(types);
}

template <typename Kind> ToolActionPtr firstSegmentationAction(const FigureToolStatePtr &state)
{
    if (!state)
        return {};
    for (const ToolActionPtr &action : state->toolActions) {
        if (dynamic_cast<const Kind *>(action.get()))
            return action;
    }
    return {};
}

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

namespace annotation_editor {

void LidarSegmentationEditorCubit::applyCategoryAndCompleteCurrentInstance(int category)
{
    EditorReportSink &sink = reports();
    sink.trace(QStringLiteral("[SegApply] applyCategoryAndCompleteCurrentInstance called with "
                              "category=") +
               QString::number(category));
    FigureToolCubit *tool = getActiveFigureToolForCurrentStateSafe();
    if (!dynamic_cast<LidarSegmentationToolKind *>(tool)) {
        const QString type = tool ? className(typeid(*tool)) : QStringLiteral("null");
        sink.trace(QStringLiteral("[SegApply] ERROR: Unexpected active tool: ") + type);
        sink.reportError(QStringLiteral("Unexpected active tool: ") + type);
        return;
    }
    const auto stateTypeName = [this] {
        const auto &active = state().activeFigureToolState;
        return active ? active->typeName() : QStringLiteral("null");
    };
    sink.trace(QStringLiteral("[SegApply] Active tool state type: ") + stateTypeName());
    sink.trace(QStringLiteral("[SegApply] Available actions: ") +
               segmentationActionTypes(state().activeFigureToolState));
    const ToolActionPtr change =
        firstSegmentationAction<ChangeCategoryToolActionKind>(state().activeFigureToolState);
    if (!change) {
        sink.trace(QStringLiteral(
            "[SegApply] ERROR: No LidarSegmentationToolActionChangeCategory found in actions"));
        sink.reportError(QStringLiteral("Change category action not supported. State: ") +
                         state().toText());
        return;
    }
    const auto traced = [&sink](const QString &prefix, auto &&call) {
        try {
            call();
        } catch (const std::exception &error) {
            sink.trace(prefix + QString::fromUtf8(error.what()));
            sink.trace(QStringLiteral("[SegApply] Stack trace: ") +
                       kestrum::telemetry::currentStackTrace());
            throw;
        }
    };
    sink.trace(QStringLiteral("[SegApply] Calling onToolActionOptionSelected for category "
                              "change..."));
    traced(QStringLiteral("[SegApply] ERROR during category change: "),
           [&] { onToolActionOptionSelected(change, QVariant(category)); });
    sink.trace(QStringLiteral("[SegApply] Category change succeeded. New state type: ") +
               stateTypeName());
    // The tool's own state: the editor mirrors it only when the state is delivered.
    const FigureToolStatePtr toolState = tool->figureState();
    sink.trace(QStringLiteral("[SegApply] Post-change actions: ") +
               segmentationActionTypes(toolState));
    if (!firstSegmentationAction<ToolActionDone>(toolState)) {
        sink.trace(QStringLiteral("[SegApply] ERROR: No ToolActionDone found after category "
                                  "change"));
        sink.reportError(QStringLiteral("Completing instance is not supported. State: ") +
                         (toolState ? toolState->toText() : QStringLiteral("null")));
        return;
    }
    sink.trace(QStringLiteral("[SegApply] Calling onToolActionSelected(ToolActionDone)..."));
    traced(QStringLiteral("[SegApply] ERROR during ToolActionDone: "),
           [&] { onToolActionSelected(ToolActionPtr(std::make_shared<ToolActionDone>(true))); });
    sink.trace(QStringLiteral("[SegApply] ToolActionDone succeeded"));
}

} // namespace annotation_editor
