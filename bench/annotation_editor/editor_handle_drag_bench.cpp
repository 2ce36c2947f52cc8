// One handle dragged at 60 Hz for a second over an editor of 5,000 figures: every step goes
// from the editor's input routing through the tool's handler stream, back into the editor
// state, and past the undo history (which records the drag once, when it ends).
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/tools/bloc/tool_cubit_with_callback_handlers.h"
#include "annotation_editor/tools/common/handles_2d.h"
#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace annotation_editor;

constexpr int kFigureCount = 5000;
constexpr int kStepsPerDrag = 60;

class PointFigure final : public Figure
{
public:
    PointFigure(QString uid, QPointF position) : Figure(std::move(uid)), position(position) {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) &&
               static_cast<const PointFigure &>(other).position == position;
    }
    QPointF position;
};

class PointEditState final : public ToolStateOf<PointEditState, FigureToolCubitState>
{
public:
    PointEditState(FigurePtr figure, QPointF dragStart)
        : ToolStateOf(typeid(PointFigure), {}, std::move(figure), {}), dragStart(dragStart)
    {}
    QPointF dragStart;
};

std::shared_ptr<PointEditState> pointState(const FigurePtr &figure, QPointF dragStart,
                                           bool storeToUndoRedo)
{
    const auto point = figure.as<PointFigure>();
    auto state = std::make_shared<PointEditState>(figure, dragStart);
    state->handles = {HandlePtr(std::make_shared<MovableHandle>("point", point->position))};
    state->storeToUndoRedo = storeToUndoRedo;
    return state;
}

ToolStateStream singleState(ToolStatePtr state)
{
    co_yield state;
}

class PointDragHandler final : public EditorCallbacksHandler
{
public:
    using EditorCallbacksHandler::EditorCallbacksHandler;

    OptionalToolStateStream onHandleMoved(const ToolStatePtr &state, const HandlePtr &, PointerType,
                                          QPointF delta) override
    {
        const auto edit = state.as<PointEditState>();
        const FigurePtr moved(std::make_shared<PointFigure>(
            edit->figure->uid(), processCoordinates(edit->dragStart + delta)));
        return singleState(ToolStatePtr(pointState(moved, edit->dragStart, false)));
    }
    OptionalToolStateStream onHandleMoveFinished(const ToolStatePtr &state,
                                                 const HandlePtr &) override
    {
        const auto edit = state.as<PointEditState>();
        const QPointF end = edit->figure.as<PointFigure>()->position;
        return singleState(ToolStatePtr(pointState(edit->figure, end, true)));
    }
};

class PointTool final : public ToolCubitWithCallbackHandlers
{
public:
    PointTool() : ToolCubitWithCallbackHandlers(ToolStatePtr(pointState(idleFigure(), {}, true))) {}

    void activate(FigurePtr figure) override
    {
        publish(ToolStatePtr(pointState(figure, figure.as<PointFigure>()->position, true)));
    }
    void onDeactivated() override {}
    [[nodiscard]] bool canAddMoreFigures() const override { return true; }

protected:
    CallbackHandlers createEditorCallbacksHandlers(EditorCubit &) override
    {
        return {{std::type_index(typeid(PointEditState)),
                 std::make_shared<PointDragHandler>(
                     [this](const QPointF &p) { return processCoordinates(p); })}};
    }

private:
    static FigurePtr idleFigure()
    {
        return FigurePtr(std::make_shared<PointFigure>("idle", QPointF()));
    }
};

void settleEvents()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

void BM_EditorHandleDrag(benchmark::State &state)
{
    std::vector<FigurePtr> figures;
    figures.reserve(kFigureCount);
    for (int index = 0; index < kFigureCount; ++index)
        figures.push_back(FigurePtr(std::make_shared<PointFigure>(
            QStringLiteral("figure-%1").arg(index), QPointF(index % 640, index / 640))));
    EditorCubit::Setup setup;
    setup.initialState.figures = FigureList(figures);
    setup.initialState.coordinatesProcessor =
        imageCoordinatesProcessor(EditorConfig{SnapToPixelCoordinatesRounding{}}, QSizeF(640, 480));
    setup.figureTools.push_back({typeid(PointFigure), std::make_unique<PointTool>()});
    EditorCubit editor(std::move(setup));
    EditorUndoRedoCubit undo(editor);
    // Figure 300 sits at (300, 0); drags go 60 px right, then back, so every step and every
    // drag changes the figure.
    editor.onFigureActivated(figures[300]);
    settleEvents();

    double direction = 1.0;
    for (auto _ : state) {
        const HandlePtr handle = editor.state().activeFigureToolState->handles.front();
        editor.onHandleMoveStart({{0, 0}, {0, 0}}, 1);
        for (int step = 0; step < kStepsPerDrag; ++step) {
            editor.onHandleMoved(handle, QPointF(direction, 0));
            settleEvents();
        }
        direction = -direction;
        editor.onHandleMoveFinished(handle);
        settleEvents();
    }
    benchmark::DoNotOptimize(undo.state().history.size());
    state.counters["editor_state_time"] = benchmark::Counter(
        static_cast<double>(kStepsPerDrag + 1),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["undo_entries"] = static_cast<double>(undo.state().history.size());
    state.counters["figure_x"] =
        editor.state().activeFigureToolState->figure.as<PointFigure>()->position.x();
}
BENCHMARK(BM_EditorHandleDrag)->Unit(benchmark::kMillisecond);

} // namespace
