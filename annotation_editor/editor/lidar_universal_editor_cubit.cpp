#include "annotation_editor/editor/lidar_universal_editor_cubit.h"

#include "annotation_editor/editor/common_editor_cubit.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/editor/figure_classification_forest_utils.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include "kestrum_core/utils/production_print.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>
#include <stdexcept>
#include <unordered_map>

namespace annotation_editor {

namespace {

constexpr auto kAlignmentStartDelay = std::chrono::milliseconds(300);
constexpr auto kAlignmentPolylineDelay = std::chrono::milliseconds(20);

EditorCubitState universalInitialState(const LidarUniversalEditorCubit::UniversalSetup &setup)
{
    EditorCubitState initial = CommonEditorCubit::initialVariantState(
        setup.editorActionCubits, setup.figures.freshCopy(), setup.nonEditableFigures,
        std::make_shared<const NoOpCoordinatesProcessor>());
    initial.extension = ValuePtr<EditorStateExtension>(
        std::make_shared<LidarUniversalEditorStateExtension>(setup.activeFrame));
    return initial;
}

} // namespace

bool LidarUniversalEditorStateExtension::equals(const EditorStateExtension &other) const
{
    const auto *lidar = dynamic_cast<const LidarUniversalEditorStateExtension *>(&other);
    return lidar && lidar->activeFrame == activeFrame;
}

LidarUniversalEditorCubit::LidarUniversalEditorCubit(UniversalSetup setup, QObject *parent)
    : EditorCubit(Setup{universalInitialState(setup), std::move(setup.editorActionCubits),
                        std::move(setup.figureTools), std::move(setup.nonFigureTools),
                        std::move(setup.boardTransformationProvider), std::move(setup.reports)},
                  parent),
      m_lidarSequence(std::move(setup.lidarSequence)),
      m_surfaceResolver(std::move(setup.surfaceResolver)),
      m_pointCloudPolylineType(setup.pointCloudPolylineType),
      m_cuboidFigureType(setup.cuboidFigureType),
      m_polyline3dFigureType(setup.polyline3dFigureType),
      m_alignPolylineWithGround(std::move(setup.alignPolylineWithGround))
{}

template <typename Interface> Interface *LidarUniversalEditorCubit::activeToolAs() const
{
    if (auto *tool = dynamic_cast<Interface *>(getActiveFigureToolForCurrentStateSafe()))
        return tool;
    return dynamic_cast<Interface *>(getActiveNonFigureToolForCurrentStateSafe());
}

namespace {

ToolActionPtr firstFrameChangeAction(const ToolCubit &tool)
{
    const ToolStatePtr &toolState = tool.state();
    if (!toolState)
        return {};
    for (const ToolActionPtr &action : toolState->toolActions) {
        if (dynamic_cast<const ChangeActiveFrameToolActionKind *>(action.get()))
            return action;
    }
    return {};
}

} // namespace

void LidarUniversalEditorCubit::onActiveFrameChanged(const kestrum::common::LidarFrameKey &frameKey)
{
    if (isClosed())
        return;
    const QVariant option = QVariant::fromValue(frameKey);
    if (FigureToolCubit *cuboidTool =
            m_cuboidFigureType ? figureTool(*m_cuboidFigureType) : nullptr) {
        const ToolActionPtr action = firstFrameChangeAction(*cuboidTool);
        if (!action)
            throw std::logic_error("The cuboid tool state offers no frame change");
        onToolActionOptionSelected(action, option);
    }
    if (FigureToolCubit *polylineTool =
            m_polyline3dFigureType ? figureTool(*m_polyline3dFigureType) : nullptr) {
        if (const ToolActionPtr action = firstFrameChangeAction(*polylineTool))
            onToolActionOptionSelected(action, option);
    }
}

void LidarUniversalEditorCubit::lidarLidarCalibrationSetParams(
    const LidarCalibrationParameterChange &change)
{
    if (auto *tool = activeToolAs<ToolUpdatesLidarCalibration>())
        tool->updateParams(change);
}

void LidarUniversalEditorCubit::lidarLidarCalibrationResetActiveFrameParams()
{
    if (auto *tool = activeToolAs<ToolUpdatesLidarCalibration>())
        tool->resetActiveFrameParams();
}

void LidarUniversalEditorCubit::lidarLidarCalibrationResetData(
    std::shared_ptr<const LidarToLidarCalibrationFigureData> data)
{
    if (auto *tool = activeToolAs<ToolUpdatesLidarCalibration>())
        tool->updateEntireData(std::move(data));
}

void LidarUniversalEditorCubit::onPolylineFrameIndexChanged(int index)
{
    if (auto *tool = activeToolAs<ToolReplacesFrameIndex>())
        tool->replaceFrameIndex(index);
}

kestrum::common::LidarFrameKey LidarUniversalEditorCubit::activeFrame() const
{
    const auto *extension =
        dynamic_cast<const LidarUniversalEditorStateExtension *>(state().extension.get());
    return extension ? extension->activeFrame : kestrum::common::LidarFrameKey{};
}

std::vector<FigurePtr> LidarUniversalEditorCubit::allCuboidFigures() const
{
    std::vector<FigurePtr> cuboids;
    if (!m_cuboidFigureType)
        return cuboids;
    const auto &active = state().activeFigureToolState;
    const FigurePtr edited =
        active && active->figure && active->figure->figureType() == *m_cuboidFigureType
            ? active->figure
            : FigurePtr();
    for (const FigurePtr &figure : state().figures) {
        if (figure->figureType() == *m_cuboidFigureType &&
            (!edited || figure->uid() != edited->uid()))
            cuboids.push_back(figure);
    }
    if (edited)
        cuboids.push_back(edited);
    return cuboids;
}

void LidarUniversalEditorCubit::publish(EditorCubitState state)
{
    // The extension survives states built by the base editor from an older copy.
    if (!state.extension)
        state.extension = this->state().extension;
    EditorCubit::publish(std::move(state));
}

void LidarUniversalEditorCubit::onToolActionOptionSelected(const ToolActionPtr &action,
                                                           const QVariant &option)
{
    if (!dynamic_cast<const ChangeActiveFrameToolActionKind *>(action.get())) {
        EditorCubit::onToolActionOptionSelected(action, option);
        return;
    }
    if (isClosed())
        return;
    auto next = state();
    next.extension =
        ValuePtr<EditorStateExtension>(std::make_shared<LidarUniversalEditorStateExtension>(
            option.value<kestrum::common::LidarFrameKey>()));
    publish(std::move(next));
    if (state().activeFigureToolState)
        EditorCubit::onToolActionOptionSelected(action, option);
}

void LidarUniversalEditorCubit::updateLidarSequence(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence)
{
    m_lidarSequence = std::move(sequence);
    for (const FigureType type : figureToolTypes()) {
        if (auto *follower = dynamic_cast<ToolFollowsLidarSequence *>(figureTool(type)))
            follower->updateLidarSequence(m_lidarSequence);
    }
}

ToolMaintainsFigureWithDownstreamClassifications &
LidarUniversalEditorCubit::classificationTool() const
{
    FigureToolCubit *tool = getActiveFigureToolForCurrentStateSafe();
    if (auto *keeper = dynamic_cast<ToolMaintainsFigureWithDownstreamClassifications *>(tool))
        return *keeper;
    const QString type = tool ? className(typeid(*tool)) : QStringLiteral("null");
    throw std::logic_error(("Not supported. " + type +
                            " must implement ToolMaintainsFigureWithDownstreamClassifications")
                               .toStdString());
}

void LidarUniversalEditorCubit::onFigureWithDownstreamClassificationsChangeResults(
    const FigureClassificationForest &results)
{
    classificationTool().replaceClassifications(results);
}

void LidarUniversalEditorCubit::onFigureWithDownstreamClassificationsObjectChangeRequested(
    const kestrum::common::AnnotationObject &object)
{
    classificationTool().replaceObjectAndClearClassifications(object);
}

void LidarUniversalEditorCubit::onFigureWithDownstreamClassificationsFillBlanks(
    const FigureClassificationForest &results)
{
    auto &tool = classificationTool();
    tool.replaceClassifications(
        figure_classification_forest_utils::fillBlankValues(results, tool.allFramesWithData()));
}

void LidarUniversalEditorCubit::publishActivityIndicator(
    std::optional<ActivityIndicatorConfig> indicator)
{
    auto next = state();
    next.editorActivityIndicator = std::move(indicator);
    publish(std::move(next));
}

QCoro::Task<void> LidarUniversalEditorCubit::alignPolylinesWithGround()
{
    if (state().activeFigureToolState) {
        kestrum::core::productionPrint(QStringLiteral(
            "Should not have any tool active when aligning polylines with ground to avoid any "
            "ambiguity"));
        co_return;
    }
    if (!m_pointCloudPolylineType || !m_alignPolylineWithGround)
        co_return;
    const FigureType polylineType = *m_pointCloudPolylineType;
    const std::vector<FigurePtr> polylines = [&] {
        std::vector<FigurePtr> found;
        for (const FigurePtr &figure : state().figures) {
            if (figure->figureType() == polylineType)
                found.push_back(figure);
        }
        return found;
    }();
    if (polylines.empty())
        co_return;

    QPointer<LidarUniversalEditorCubit> self(this);
    const auto aligner = m_alignPolylineWithGround;
    try {
        publishActivityIndicator(ActivityIndicatorConfig{});
        co_await QCoro::sleepFor(kAlignmentStartDelay);
        std::unordered_map<QString, FigurePtr> aligned;
        int count = 0;
        for (const FigurePtr &polyline : polylines) {
            if (!self || isClosed())
                co_return;
            ++count;
            publishActivityIndicator(ActivityIndicatorConfig{
                QStringLiteral("%1 / %2").arg(count).arg(polylines.size())});
            co_await QCoro::sleepFor(kAlignmentPolylineDelay);
            if (!self || isClosed())
                co_return;
            aligned[polyline->uid()] =
                co_await aligner(polyline, m_lidarSequence, m_surfaceResolver);
        }
        if (!self || isClosed())
            co_return;
        // The figures of now, not of the start: edits made during the waits stay.
        std::vector<FigurePtr> figures = state().figures.items();
        for (FigurePtr &figure : figures) {
            if (const auto found = aligned.find(figure->uid()); found != aligned.end())
                figure = found->second;
        }
        auto next = state();
        next.figures = FigureList(std::move(figures));
        publish(std::move(next));
        if (!isClosed())
            publishActivityIndicator(std::nullopt);
    } catch (...) {
        if (self && !isClosed())
            publishActivityIndicator(std::nullopt);
        throw;
    }
}

} // namespace annotation_editor
