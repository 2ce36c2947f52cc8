#include "annotation_editor/editor/editor_cubit.h"

#include "annotation_editor/editor/editor_action_cubit.h"

#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"

#include "board/models/board_transformation.h"

#include <QCoroTimer>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace annotation_editor {

EditorCubit::EditorCubit(Setup setup, QObject *parent)
    : Cubit(std::move(setup.initialState), parent),
      m_reports(setup.reports ? std::move(setup.reports) : telemetryReportSink()),
      m_figureTools(std::move(setup.figureTools)),
      m_nonFigureTools(std::move(setup.nonFigureTools)),
      m_editorActionCubits(std::move(setup.editorActionCubits)),
      m_boardTransformationProvider(std::move(setup.boardTransformationProvider))
{
    m_dragPointerType = PointerType::primary;
    for (auto &entry : m_figureTools)
        entry.tool->bindTo(*this);
    for (auto &tool : m_nonFigureTools)
        tool->bindTo(*this);
    for (EditorActionCubitBase *action : m_editorActionCubits) {
        m_editorActionSubscriptions.push_back(
            action->listenToActionStates(this, [this](const EditorActionStatePtr &actionState) {
                try {
                    onEditorActionState(actionState);
                } catch (...) {
                    reports().reportException(std::current_exception());
                }
            }));
        action->bindTo(*this);
    }
    auto initial = state();
    initial.supportedFigureTypes = supportedFigureTypesFor(std::nullopt);
    emit(std::move(initial));
}

EditorCubit::~EditorCubit()
{
    close();
}

void EditorCubit::onClose()
{
    m_figureToolSubscription.cancel();
    m_nonFigureToolSubscription.cancel();
    for (auto &subscription : m_editorActionSubscriptions)
        subscription.cancel();
    for (auto &entry : m_figureTools)
        entry.tool->close();
    for (auto &tool : m_nonFigureTools)
        tool->close();
    Cubit::onClose();
}

SupportedFigureTypes
EditorCubit::supportedFigureTypesFor(std::optional<FigureType> activeType) const
{
    SupportedFigureTypes types;
    types.reserve(m_figureTools.size());
    for (const auto &entry : m_figureTools) {
        if (activeType == entry.figureType)
            types.emplace_back(entry.figureType, ActiveFigureToolState{});
        else
            types.emplace_back(entry.figureType,
                               IdleFigureToolState{entry.tool->canAddMoreFigures()});
    }
    return types;
}

void EditorCubit::onEditorActionState(const EditorActionStatePtr &actionState)
{
    auto next = state();
    const auto found = std::find_if(next.editorActionStates.begin(), next.editorActionStates.end(),
                                    [&](const EditorActionStatePtr &entry) {
                                        return entry && entry->actionKey == actionState->actionKey;
                                    });
    if (found == next.editorActionStates.end())
        throw std::logic_error(("Action not found: " + actionState->actionKey).toStdString());
    *found = actionState;
    publish(std::move(next));
}

FigureToolCubit *EditorCubit::figureTool(FigureType figureType) const
{
    for (const auto &entry : m_figureTools) {
        if (entry.figureType == figureType)
            return entry.tool.get();
    }
    return nullptr;
}

std::vector<FigureType> EditorCubit::figureToolTypes() const
{
    std::vector<FigureType> types;
    for (const auto &entry : m_figureTools)
        types.push_back(entry.figureType);
    return types;
}

bool EditorCubit::hasFigureTool(FigureType figureType) const
{
    return figureTool(figureType) != nullptr;
}

FigureToolCubit &EditorCubit::toolForFigureState(const FigureToolStatePtr &toolState) const
{
    FigureToolCubit *tool = toolState ? figureTool(toolState->figureType()) : nullptr;
    if (!tool)
        throw std::logic_error(
            ("Cannot resolve tool for current state. State: " + state().toText()).toStdString());
    return *tool;
}

FigureToolCubit *EditorCubit::getActiveFigureToolForCurrentStateSafe() const
{
    const auto &active = state().activeFigureToolState;
    return active ? figureTool(active->figureType()) : nullptr;
}

void EditorCubit::subscribeToFigureTool(FigureToolCubit &tool)
{
    m_figureToolSubscription.cancel();
    m_figureToolSubscription = tool.listen(this, [this](const ToolStatePtr &toolState) {
        if (isClosed())
            return;
        auto next = state();
        next.activeFigureToolState = toolState.as<FigureToolCubitState>();
        publish(std::move(next));
    });
}

void EditorCubit::onFigureActivated(const FigurePtr &figure, bool createFigureIfNotInList)
{
    if (isClosed() || !figure)
        return;
    if (createFigureIfNotInList && !state().figures.containsUid(figure->uid())) {
        auto next = state();
        auto figures = next.figures.items();
        figures.push_back(figure);
        next.figures = FigureList(std::move(figures));
        publish(std::move(next));
    }
    if (!state().figures.contains(figure)) {
        reports().reportMessage(QStringLiteral("Tried to activate an unknown figure. Figure: ") +
                                figureText(figure) + QLatin1Char('.'));
        return;
    }
    const FigureType type = figure->figureType();
    const auto &active = state().activeFigureToolState;
    if (hasFigureTool(type) && (!active || active->canSwitchToAnotherFigure()))
        activateToolForType(type, figure);
}

void EditorCubit::activateToolForType(FigureType figureType, const FigurePtr &figure)
{
    if (figure && figure->figureType() != figureType) {
        reports().reportMessage(QStringLiteral("Given type and figure type must match. Type: ") +
                                className(figureType) + QStringLiteral(". Figure type: ") +
                                figure->typeName());
        return;
    }
    std::vector<FigurePtr> figures = state().figures.items();
    if (const auto &active = state().activeFigureToolState) {
        const ToolDeactivationResult result = active->canDeactivate();
        if (result.kind == ToolDeactivationResult::Kind::figureIsNotComplete)
            return;
        if (FigureToolCubit *activeTool = getActiveFigureToolForCurrentStateSafe())
            activeTool->onDeactivated();
        m_figureToolSubscription.cancel();
        if (result.figure)
            figures.push_back(result.figure);
    }
    FigureToolCubit *tool = figureTool(figureType);
    if (!tool)
        throw std::logic_error(
            ("Cannot resolve tool for current state. State: " + state().toText()).toStdString());
    tool->activate(figure);
    if (isClosed())
        return;
    if (figure)
        std::erase(figures, figure);
    auto next = state();
    next.activeFigureToolState = tool->figureState();
    next.supportedFigureTypes = supportedFigureTypesFor(figureType);
    next.figures = FigureList(std::move(figures));
    publish(std::move(next));
    subscribeToFigureTool(*tool);
}

void EditorCubit::onFigureCreateRequested(FigureType figureType)
{
    FigureToolCubit *tool = figureTool(figureType);
    if (tool && tool->canAddMoreFigures()) {
        activateToolForType(figureType, {});
        return;
    }
    reports().reportError(QStringLiteral(
        "Figure creation is not allowed by tool. Make sure that UI prevents such flow"));
}

QCoro::Task<void> EditorCubit::onFigureToolFinished(bool saveFigure)
{
    QPointer<EditorCubit> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || isClosed())
        co_return;
    try {
        m_figureToolSubscription.cancel();
        const auto active = state().activeFigureToolState;
        std::optional<ToolDeactivationResult> result;
        if (active)
            result = active->canDeactivate();
        if (FigureToolCubit *tool = getActiveFigureToolForCurrentStateSafe())
            tool->onDeactivated();
        if (!result)
            throw std::logic_error(
                "onFigureToolFinished must be called by the tool, but there is no tool active");
        auto next = state();
        if (result->kind == ToolDeactivationResult::Kind::figureIsNotComplete) {
            if (saveFigure)
                throw std::logic_error("onFigureToolFinished with intention to save figure must be "
                                       "called with the complete figure only");
        } else if (saveFigure && result->figure) {
            auto figures = next.figures.items();
            figures.push_back(result->figure);
            next.figures = FigureList(std::move(figures));
        }
        next.activeFigureToolState = {};
        next.supportedFigureTypes = supportedFigureTypesFor(std::nullopt);
        publish(std::move(next));
    } catch (...) {
        reports().reportException(std::current_exception());
        throw;
    }
}

NonFigureToolCubit *EditorCubit::getActiveNonFigureToolForCurrentStateSafe() const
{
    return state().activeNonFigureToolState ? m_activeNonFigureTool : nullptr;
}

void EditorCubit::activateNonFigureTool(std::type_index toolType)
{
    if (FigureToolCubit *figureToolNow = getActiveFigureToolForCurrentStateSafe())
        figureToolNow->onNonFigureToolBecameActive();
    m_nonFigureToolSubscription.cancel();
    if (NonFigureToolCubit *active = getActiveNonFigureToolForCurrentStateSafe())
        active->deactivate();
    const auto found =
        std::find_if(m_nonFigureTools.begin(), m_nonFigureTools.end(),
                     [&](const auto &tool) { return std::type_index(typeid(*tool)) == toolType; });
    if (found == m_nonFigureTools.end())
        throw std::logic_error(("No non-figure tool of type " + className(toolType)).toStdString());
    NonFigureToolCubit &tool = **found;
    m_activeNonFigureTool = &tool;
    tool.activate();
    auto next = state();
    next.activeNonFigureToolState = tool.nonFigureState();
    publish(std::move(next));
    m_nonFigureToolSubscription = tool.listen(this, [this](const ToolStatePtr &toolState) {
        if (isClosed())
            return;
        auto updated = state();
        updated.activeNonFigureToolState = toolState.as<NonFigureToolCubitState>();
        publish(std::move(updated));
    });
}

void EditorCubit::deActivateNonFigureTool()
{
    m_nonFigureToolSubscription.cancel();
    if (NonFigureToolCubit *active = getActiveNonFigureToolForCurrentStateSafe())
        active->deactivate();
    m_activeNonFigureTool = nullptr;
    auto next = state();
    next.activeNonFigureToolState = {};
    publish(std::move(next));
}

void EditorCubit::onNonFigureToolFinished()
{
    if (NonFigureToolCubit *active = getActiveNonFigureToolForCurrentStateSafe())
        active->deactivate();
    m_activeNonFigureTool = nullptr;
    m_nonFigureToolSubscription.cancel();
    auto next = state();
    next.activeNonFigureToolState = {};
    publish(std::move(next));
}

void EditorCubit::addFigure(const FigurePtr &figure)
{
    if (isClosed() || state().figures.containsUid(figure->uid()))
        return;
    auto next = state();
    auto figures = next.figures.items();
    figures.push_back(figure);
    next.figures = FigureList(std::move(figures));
    publish(std::move(next));
}

void EditorCubit::removeFigureByUid(const QString &uid)
{
    if (isClosed() || !state().figures.containsUid(uid))
        return;
    auto next = state();
    auto figures = next.figures.items();
    std::erase_if(figures, [&uid](const FigurePtr &figure) { return figure->uid() == uid; });
    next.figures = FigureList(std::move(figures));
    publish(std::move(next));
}

void EditorCubit::replaceFigureByUid(const QString &uid, const FigurePtr &figure)
{
    if (isClosed())
        return;
    auto figures = state().figures.items();
    const auto found =
        std::find_if(figures.begin(), figures.end(),
                     [&uid](const FigurePtr &current) { return current->uid() == uid; });
    if (found == figures.end())
        return;
    *found = figure;
    auto next = state();
    next.figures = FigureList(std::move(figures));
    publish(std::move(next));
}

void EditorCubit::onExternalFiguresUpdated(const FigureList &figures)
{
    if (isClosed())
        return;
    const auto &current = state();
    const FigurePtr activeFigure =
        current.activeFigureToolState ? current.activeFigureToolState->figure : FigurePtr();
    auto merged = current.figures.items();
    bool added = false;
    for (const auto &figure : figures) {
        const bool present =
            current.figures.containsUid(figure->uid()) ||
            (activeFigure && activeFigure->uid() == figure->uid()) ||
            std::any_of(
                merged.begin() + static_cast<std::ptrdiff_t>(current.figures.size()), merged.end(),
                [&figure](const FigurePtr &other) { return other->uid() == figure->uid(); });
        if (present)
            continue;
        merged.push_back(figure);
        added = true;
    }
    if (!added)
        return;
    auto next = current;
    next.figures = FigureList(std::move(merged));
    publish(std::move(next));
}

void EditorCubit::onToolUpdatedOtherFigures(const FigureList &figures,
                                            const FigureToolStatePtr &toolState)
{
    if (figures.isSameList(state().figures))
        return;
    auto next = state();
    next.figures = figures;
    if (toolState)
        next.activeFigureToolState = toolState;
    publish(std::move(next));
}

void EditorCubit::setNonEditableFigures(const FigureList &figures)
{
    if (figures.isSameList(state().nonEditableFigures))
        return;
    auto next = state();
    next.nonEditableFigures = figures;
    publish(std::move(next));
}

void EditorCubit::setOverlayFigures(const FigureList &figures)
{
    const auto &current = state().overlayFigures;
    if (figures.isSameList(current))
        return;
    const bool sameObjects =
        figures.size() == current.size() &&
        std::equal(figures.begin(), figures.end(), current.begin(),
                   [](const FigurePtr &a, const FigurePtr &b) { return a.isSameObject(b); });
    if (sameObjects)
        return;
    auto next = state();
    next.overlayFigures = figures;
    publish(std::move(next));
}

void EditorCubit::bulkUpdateNonEditableFigure(const FigurePtr &figureToPut,
                                              const FigurePtr &figureToRemove)
{
    auto figures = state().nonEditableFigures.items();
    if (figureToPut) {
        const auto found =
            std::find_if(figures.begin(), figures.end(), [&](const FigurePtr &current) {
                return current->uid() == figureToPut->uid();
            });
        if (found != figures.end())
            *found = figureToPut;
        else
            figures.push_back(figureToPut);
    }
    if (figureToRemove && (!figureToPut || figureToRemove->uid() != figureToPut->uid()))
        std::erase_if(figures, [&](const FigurePtr &current) {
            return current->uid() == figureToRemove->uid();
        });
    auto next = state();
    next.nonEditableFigures = FigureList(std::move(figures));
    publish(std::move(next));
}

void EditorCubit::toggleNonSelectedFigureTypeVisibility(FigureType figureType)
{
    auto hidden = state().nonSelectedStateCorrections.hiddenFigureTypes();
    if (!hidden.erase(figureType))
        hidden.insert(figureType);
    auto next = state();
    next.nonSelectedStateCorrections =
        next.nonSelectedStateCorrections.copyWith(std::nullopt, std::move(hidden));
    publish(std::move(next));
}

void EditorCubit::setNonSelectedFigureTypesVisible(const std::set<FigureType> &figureTypes,
                                                   bool visible)
{
    auto next = state();
    next.nonSelectedStateCorrections = next.nonSelectedStateCorrections.copyWith(
        std::nullopt, visible ? std::set<FigureType>() : figureTypes);
    publish(std::move(next));
}

void EditorCubit::changeNonSelectedFiguresOpacity(double opacity)
{
    auto next = state();
    next.nonSelectedStateCorrections =
        next.nonSelectedStateCorrections.copyWith(opacity, std::nullopt);
    publish(std::move(next));
}

board::BoardTransformation EditorCubit::boardTransformation() const
{
    return m_boardTransformationProvider ? m_boardTransformationProvider()
                                         : board::BoardTransformation();
}

void EditorCubit::restoreState(const EditorCubitState &restored)
{
    if (restored.activeFigureToolState) {
        FigureToolCubit &tool = toolForFigureState(restored.activeFigureToolState);
        m_figureToolSubscription.cancel();
        tool.restoreState(restored.activeFigureToolState);
        subscribeToFigureTool(tool);
    }
    auto next = restored;
    next.editorActionStates = state().editorActionStates;
    publish(std::move(next));
}

} // namespace annotation_editor
