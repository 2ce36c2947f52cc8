#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/tools/bloc/tool_cubit_with_callback_handlers.h"
#include "annotation_editor/tools/common/handles_2d.h"

#include "testing/test_helpers.h"

#include <QCoroTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor::test {

// Keeps every reported text.
class CaptureReportSink final : public EditorReportSink
{
public:
    void reportMessage(const QString &message) override { messages << message; }
    void reportError(const QString &error) override { errors << error; }
    void trace(const QString &text) override { traces << text; }

    [[nodiscard]] bool hasMessageStartingWith(const QString &prefix) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&prefix](const QString &text) { return text.startsWith(prefix); });
    }
    [[nodiscard]] bool hasErrorContaining(const QString &part) const
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&part](const QString &text) { return text.contains(part); });
    }
    void clear()
    {
        messages.clear();
        errors.clear();
        traces.clear();
    }

    QStringList messages;
    QStringList errors;
    QStringList traces;
};

// A figure with one value; invalid figures are incomplete for their tool.
class FakeFigure final : public Figure
{
public:
    explicit FakeFigure(QString uid, int value = 0, bool valid = true)
        : Figure(std::move(uid)), value(value), valid(valid)
    {}
    [[nodiscard]] bool equals(const Figure &other) const override
    {
        if (!Figure::equals(other))
            return false;
        const auto &fake = static_cast<const FakeFigure &>(other);
        return fake.value == value && fake.valid == valid;
    }
    [[nodiscard]] bool isValid() const override { return valid; }

    int value;
    bool valid;
};

class OtherFakeFigure final : public Figure
{
public:
    using Figure::Figure;
};

inline FigurePtr fakeFigure(const QString &uid, int value = 0, bool valid = true)
{
    return FigurePtr(std::make_shared<FakeFigure>(uid, value, valid));
}

inline int fakeValue(const FigurePtr &figure)
{
    return figure.as<FakeFigure>()->value;
}

// The fake tool's idle state (no handler is registered for it).
class FakeIdleToolState final : public ToolStateOf<FakeIdleToolState, FigureToolCubitState>
{
public:
    explicit FakeIdleToolState(FigureType type) : ToolStateOf(type, {}, {}, {}) {}
};

// The fake tool's editing state; `step` tells apart states that carry the same figure.
class FakeEditToolState final : public ToolStateOf<FakeEditToolState, FigureToolCubitState>
{
public:
    FakeEditToolState(FigureType type, FigurePtr figure, std::vector<HandlePtr> handles = {},
                      std::vector<ToolActionPtr> actions = {})
        : ToolStateOf(type, std::move(actions), std::move(figure), std::move(handles))
    {}
    [[nodiscard]] ToolDeactivationResult canDeactivate() const override
    {
        if (deactivation)
            return *deactivation;
        return FigureToolCubitState::canDeactivate();
    }
    [[nodiscard]] bool canSwitchToAnotherFigure() const override { return canSwitch; }

    int step = 0;
    std::optional<ToolDeactivationResult> deactivation;
    bool canSwitch = true;

protected:
    [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override
    {
        return FigureToolCubitState::equalsOwnMembers(other) &&
               static_cast<const FakeEditToolState &>(other).step == step;
    }
};

// A second editing state class with its own handler.
class FakeOtherEditToolState final
    : public ToolStateOf<FakeOtherEditToolState, FigureToolCubitState>
{
public:
    FakeOtherEditToolState(FigureType type, FigurePtr figure)
        : ToolStateOf(type, {}, std::move(figure), {})
    {}
};

inline std::shared_ptr<FakeEditToolState> editState(FigureType type, FigurePtr figure, int step = 0,
                                                    std::vector<HandlePtr> handles = {},
                                                    std::vector<ToolActionPtr> actions = {})
{
    auto state = std::make_shared<FakeEditToolState>(type, std::move(figure), std::move(handles),
                                                     std::move(actions));
    state->step = step;
    return state;
}

// A stream of the given states, delivered without waiting.
inline ToolStateStream streamOf(std::vector<ToolStatePtr> states)
{
    for (auto &state : states)
        co_yield state;
}

// A stream that waits before each state.
inline ToolStateStream delayedStreamOf(std::vector<ToolStatePtr> states,
                                       std::chrono::milliseconds delay)
{
    for (auto &state : states) {
        co_await QCoro::sleepFor(delay);
        co_yield state;
    }
}

// Records each call and answers through `respond` (the base behaviour when it gives nothing).
class FakeHandler final : public EditorCallbacksHandler
{
public:
    using Respond =
        std::function<OptionalToolStateStream(const QString &call, const ToolStatePtr &state)>;

    explicit FakeHandler(ProcessCoordinates processCoordinates)
        : EditorCallbacksHandler(std::move(processCoordinates))
    {}

    OptionalToolStateStream answer(const QString &call, const ToolStatePtr &state)
    {
        calls << call;
        if (respond)
            return respond(call, state);
        return std::nullopt;
    }

    OptionalToolStateStream onPointerDown(PointerType pointerType, QPointF, QPointF local,
                                          const ToolStatePtr &state) override
    {
        lastPointerType = pointerType;
        lastLocalPosition = local;
        lastPosition = processCoordinates(local);
        return answer(QStringLiteral("onPointerDown"), state);
    }
    OptionalToolStateStream onPointerUp(PointerType pointerType, QPointF,
                                        const ToolStatePtr &state) override
    {
        lastPointerType = pointerType;
        return answer(QStringLiteral("onPointerUp"), state);
    }
    OptionalToolStateStream onPanUpdate(QPointF, QPointF local, const ToolStatePtr &state) override
    {
        lastLocalPosition = local;
        return answer(QStringLiteral("onPanUpdate"), state);
    }
    OptionalToolStateStream onPanEnd(const ToolStatePtr &state) override
    {
        return answer(QStringLiteral("onPanEnd"), state);
    }
    OptionalToolStateStream onHoverPointerMove(QPointF global, const ToolStatePtr &state) override
    {
        lastGlobalPosition = global;
        return answer(QStringLiteral("onHoverPointerMove"), state);
    }
    OptionalToolStateStream onTap(QPointF, QPointF local, const ToolStatePtr &state) override
    {
        lastLocalPosition = local;
        lastPosition = processCoordinates(local);
        return answer(QStringLiteral("onTap"), state);
    }
    void onDoubleTap(const ToolStatePtr &state) override
    {
        (void)answer(QStringLiteral("onDoubleTap"), state);
    }
    OptionalToolStateStream onPanStart(QPointF, QPointF, const ToolStatePtr &state) override
    {
        return answer(QStringLiteral("onPanStart"), state);
    }
    OptionalToolStateStream onKeyEvent(const ToolStatePtr &state, const EditorKeyEvent &,
                                       const PressedKeys &) override
    {
        return answer(QStringLiteral("onKeyEvent"), state);
    }
    OptionalToolStateStream onToolActionSelected(const ToolStatePtr &state,
                                                 const ToolActionPtr &action) override
    {
        lastAction = action;
        return answer(QStringLiteral("onToolActionSelected"), state);
    }
    OptionalToolStateStream onToolActionOptionSelected(const ToolStatePtr &state,
                                                       const ToolActionPtr &action,
                                                       const QVariant &option) override
    {
        lastAction = action;
        lastOption = option;
        if (auto stream = answer(QStringLiteral("onToolActionOptionSelected"), state))
            return stream;
        return EditorCallbacksHandler::onToolActionOptionSelected(state, action, option);
    }
    OptionalToolStateStream onHandleTap(const ToolStatePtr &state, const HandlePtr &handle) override
    {
        lastHandle = handle;
        if (auto stream = answer(QStringLiteral("onHandleTap"), state))
            return stream;
        return EditorCallbacksHandler::onHandleTap(state, handle);
    }
    OptionalToolStateStream onHandleMoved(const ToolStatePtr &state, const HandlePtr &handle,
                                          PointerType pointerType, QPointF delta) override
    {
        lastHandle = handle;
        lastDelta = delta;
        lastPointerType = pointerType;
        if (auto stream = answer(QStringLiteral("onHandleMoved"), state))
            return stream;
        return EditorCallbacksHandler::onHandleMoved(state, handle, pointerType, delta);
    }
    OptionalToolStateStream onHandleMoveFinished(const ToolStatePtr &state,
                                                 const HandlePtr &handle) override
    {
        lastHandle = handle;
        if (auto stream = answer(QStringLiteral("onHandleMoveFinished"), state))
            return stream;
        return EditorCallbacksHandler::onHandleMoveFinished(state, handle);
    }
    OptionalToolStateStream onHandle3dTap(const ToolStatePtr &state,
                                          const HandlePtr &handle) override
    {
        lastHandle = handle;
        return answer(QStringLiteral("onHandle3dTap"), state);
    }

    Respond respond;
    QStringList calls;
    HandlePtr lastHandle;
    ToolActionPtr lastAction;
    QVariant lastOption;
    QPointF lastDelta;
    QPointF lastPosition;
    // The local position of the last pointer, tap, pan update or hover call, unprocessed.
    QPointF lastLocalPosition;
    QPointF lastGlobalPosition;
    PointerType lastPointerType = PointerType::primary;
};

// A figure tool of one figure type, driven by the test: activation publishes an editing state
// with the configured handles, actions and listening flags.
class FakeFigureTool final : public ToolCubitWithCallbackHandlers
{
public:
    explicit FakeFigureTool(FigureType type)
        : ToolCubitWithCallbackHandlers(ToolStatePtr(std::make_shared<FakeIdleToolState>(type))),
          handler(std::make_shared<FakeHandler>(
              [this](const QPointF &position) { return processCoordinates(position); })),
          otherHandler(std::make_shared<FakeHandler>(EditorCallbacksHandler::ProcessCoordinates())),
          m_type(type)
    {}

    void activate(FigurePtr figure) override
    {
        activations.push_back(figure);
        auto next = editState(m_type,
                              figure ? figure
                                     : fakeFigure(QStringLiteral("new-%1").arg(activations.size()),
                                                  0, newFigureValid),
                              0, handles, actions);
        next->listensToScreenTap = listensToTap;
        next->listensToScreenPointerDown = true;
        next->listensToScreenPanConfig = {listensToPan, false};
        if (configureState)
            configureState(*next);
        publish(ToolStatePtr(next));
    }
    void onDeactivated() override
    {
        ++deactivations;
        publish(ToolStatePtr(std::make_shared<FakeIdleToolState>(m_type)));
    }
    [[nodiscard]] bool canAddMoreFigures() const override { return canAddMore; }
    void onNonFigureToolBecameActive() override
    {
        ++nonFigureToolNotices;
        FigureToolCubit::onNonFigureToolBecameActive();
    }

    // Publishes a copy of the current editing state with another step and figure value.
    void publishStep(int step, std::optional<int> value = std::nullopt, bool storeToUndoRedo = true)
    {
        auto current = state().as<FakeEditToolState>();
        auto next = std::static_pointer_cast<FakeEditToolState>(current->clone());
        next->step = step;
        if (value)
            next->figure = fakeFigure(current->figure->uid(), *value);
        next->storeToUndoRedo = storeToUndoRedo;
        publish(ToolStatePtr(next));
    }

    std::vector<FigurePtr> activations;
    int deactivations = 0;
    int nonFigureToolNotices = 0;
    bool canAddMore = true;
    bool newFigureValid = true;
    bool listensToTap = false;
    bool listensToPan = false;
    std::vector<HandlePtr> handles;
    std::vector<ToolActionPtr> actions;
    // Adjusts the editing state that activation publishes (listening flags, helper figures).
    std::function<void(FakeEditToolState &)> configureState;
    std::shared_ptr<FakeHandler> handler;
    std::shared_ptr<FakeHandler> otherHandler;

protected:
    CallbackHandlers createEditorCallbacksHandlers(EditorCubit &) override
    {
        return {{std::type_index(typeid(FakeEditToolState)), handler},
                {std::type_index(typeid(FakeOtherEditToolState)), otherHandler}};
    }

private:
    FigureType m_type;
};

// A non-figure tool that counts its calls.
class FakeNonFigureTool final : public NonFigureToolCubit
{
public:
    FakeNonFigureTool()
        : NonFigureToolCubit(
              ToolStatePtr(std::make_shared<State>(QStringLiteral("FakeNonFigureTool"))))
    {}
    class State final : public ToolStateOf<State, NonFigureToolCubitState>
    {
    public:
        explicit State(QString id, int step = 0) : ToolStateOf(std::move(id), {}, {}, {})
        {
            this->step = step;
        }
        int step = 0;

    protected:
        [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override
        {
            return NonFigureToolCubitState::equalsOwnMembers(other) &&
                   static_cast<const State &>(other).step == step;
        }
    };

    void activate() override
    {
        ++activations;
        publish(ToolStatePtr(std::make_shared<State>(QStringLiteral("FakeNonFigureTool"), 1)));
    }
    void deactivate() override { ++deactivations; }
    void onTap(QPointF globalPosition, QPointF localPosition) override
    {
        ++taps;
        ToolCubit::onTap(globalPosition, localPosition);
    }
    bool onToolActionSelected(const ToolActionPtr &) override
    {
        ++actionSelections;
        return true;
    }
    bool onHandleTap(const HandlePtr &) override
    {
        ++handleTaps;
        return true;
    }

    int activations = 0;
    int deactivations = 0;
    int taps = 0;
    int actionSelections = 0;
    int handleTaps = 0;
};

// An editor action that follows a key and counts its triggers.
class FakeEditorAction final : public EditorActionCubit<PlainEditorActionState>
{
public:
    explicit FakeEditorAction(QString key, bool available = true)
        : EditorActionCubit(PlainEditorActionState{std::move(key), available}, {})
    {}
    void bindTo(EditorCubit &editor) override { boundTo = &editor; }
    QCoro::Task<void> onTriggered() override
    {
        ++triggers;
        co_return;
    }
    void setAvailable(bool available)
    {
        emit(PlainEditorActionState{state().actionKey, available});
    }
    void publishState(PlainEditorActionState next) { emit(std::move(next)); }

    EditorCubit *boundTo = nullptr;
    int triggers = 0;
};

// An editor with fake tools for FakeFigure (and optionally OtherFakeFigure), a capture sink
// and the given figures; keeps raw pointers to the tools it hands over.
struct EditorFixture
{
    struct Options
    {
        std::vector<FigurePtr> figures;
        bool withOtherFigureTool = false;
        bool withNonFigureTool = false;
        std::vector<EditorActionCubitBase *> actions;
        CoordinatesProcessorPtr coordinatesProcessor = std::make_shared<NoOpCoordinatesProcessor>();
    };

    explicit EditorFixture(Options options)
    {
        EditorCubit::Setup setup;
        setup.initialState.figures = FigureList(std::move(options.figures));
        setup.initialState.coordinatesProcessor = options.coordinatesProcessor;
        for (EditorActionCubitBase *action : options.actions)
            setup.initialState.editorActionStates.push_back(action->actionState());
        auto fakeTool = std::make_unique<FakeFigureTool>(typeid(FakeFigure));
        tool = fakeTool.get();
        setup.figureTools.push_back({typeid(FakeFigure), std::move(fakeTool)});
        if (options.withOtherFigureTool) {
            auto other = std::make_unique<FakeFigureTool>(typeid(OtherFakeFigure));
            otherTool = other.get();
            setup.figureTools.push_back({typeid(OtherFakeFigure), std::move(other)});
        }
        if (options.withNonFigureTool) {
            auto nonFigure = std::make_unique<FakeNonFigureTool>();
            nonFigureTool = nonFigure.get();
            setup.nonFigureTools.push_back(std::move(nonFigure));
        }
        setup.editorActionCubits = options.actions;
        setup.reports = reports;
        editor = std::make_unique<EditorCubit>(std::move(setup));
        editor->listen(editor.get(),
                       [this](const EditorCubitState &state) { published.push_back(state); });
    }

    void settle() { testing_support::processEvents(5); }

    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    FakeFigureTool *tool = nullptr;
    FakeFigureTool *otherTool = nullptr;
    FakeNonFigureTool *nonFigureTool = nullptr;
    std::unique_ptr<EditorCubit> editor;
    std::vector<EditorCubitState> published;
};

inline QStringList uidsOf(const FigureList &figures)
{
    QStringList uids;
    for (const auto &figure : figures)
        uids << figure->uid();
    return uids;
}

} // namespace annotation_editor::test
