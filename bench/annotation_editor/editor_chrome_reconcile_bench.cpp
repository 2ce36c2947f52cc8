// The editor chrome brought up to date for one drag step: the layout of a state with 40
// elements is computed and compared with the controls on screen. A drag step changes the
// edited figure only, so no control is created or moved.
#include "annotation_editor/editor/chrome/non_canvas_elements_view_app.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/tools/common/tool_actions_2d.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace annotation_editor;

class DraggedFigure final : public Figure
{
public:
    DraggedFigure(QString uid, double x) : Figure(std::move(uid)), x(x) {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        return Figure::equals(other) && static_cast<const DraggedFigure &>(other).x == x;
    }
    double x;
};

class DragEditState final : public ToolStateOf<DragEditState, FigureToolCubitState>
{
public:
    DragEditState(std::vector<ToolActionPtr> actions, FigurePtr figure)
        : ToolStateOf(typeid(DraggedFigure), std::move(actions), std::move(figure), {})
    {}
};

template <typename A, typename... Args> ToolActionPtr benchAction(Args &&...args)
{
    return ToolActionPtr(std::make_shared<const A>(std::forward<Args>(args)...));
}

// 37 tool actions over the four action locations, one message, undo and redo: 40 elements.
std::vector<ToolActionPtr> fortyElementActions()
{
    std::vector<ToolActionPtr> actions;
    for (int index = 0; index < 8; ++index) {
        actions.push_back(benchAction<BrushSizeAction>(index + 1));
        actions.push_back(benchAction<PolygonToolActionCycleMagneticFilter>(index % 3));
        actions.push_back(benchAction<ToolActionToggleMoveMode>(index % 2 == 0));
        actions.push_back(benchAction<ScissorModeAction>(index % 2 == 1));
    }
    actions.push_back(benchAction<ToolActionRemoveFigure>());
    actions.push_back(benchAction<ToolActionSwapDirection>());
    actions.push_back(benchAction<ToolActionCompleteStep>());
    actions.push_back(benchAction<ToolActionDone>(true));
    actions.push_back(benchAction<ToolActionGoBack>());
    return actions;
}

EditorCubitState dragState(const std::vector<ToolActionPtr> &actions, double x)
{
    auto tool = std::make_shared<DragEditState>(
        actions, FigurePtr(std::make_shared<DraggedFigure>("dragged", x)));
    tool->extraInfoList = {ExtraInfo{QStringLiteral("Drag the vertex")}};
    tool->storeToUndoRedo = false;
    EditorCubitState state;
    state.activeFigureToolState = FigureToolStatePtr(tool);
    state.supportedFigureTypes = {{typeid(DraggedFigure), ActiveFigureToolState{}}};
    return state;
}

void BM_ChromeReconcileForADragStepWithFortyElements(benchmark::State &benchState)
{
    EditorCubit editor(EditorCubit::Setup{});
    QWidget host;
    host.resize(1400, 900);
    NonCanvasElementsViewApp::Config config;
    config.toolTextConfigurations = {{QStringLiteral("DraggedFigure"), {QStringLiteral("Add")}}};
    auto *view = new NonCanvasElementsViewApp(editor, host, config);
    host.show();
    const auto actions = fortyElementActions();
    view->render(dragState(actions, 0));
    std::size_t elements = 0;
    for (const auto &[location, placed] : view->layout())
        elements += placed.size();
    if (elements != 40)
        throw std::logic_error("The drag state should give 40 chrome elements");
    double x = 0;
    for (auto _ : benchState) {
        x += 1;
        view->render(dragState(actions, x));
        benchmark::DoNotOptimize(view->lastRenderCreatedControls());
    }
    if (view->lastRenderCreatedControls() != 0)
        throw std::logic_error("A drag step created controls");
    benchState.counters["elements"] = double(elements);
}
BENCHMARK(BM_ChromeReconcileForADragStepWithFortyElements)->Unit(benchmark::kMicrosecond);

} // namespace
