#include "annotation_editor/tools/bloc/tool_cubit.h"

#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/editor_text.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {
namespace {

bool toolStateShowsHandle(const ToolStatePtr &state, const HandlePtr &handle, bool uidSuffices)
{
    if (!state)
        return false;
    return std::any_of(state->handles.begin(), state->handles.end(), [&](const HandlePtr &current) {
        return uidSuffices ? current->uid() == handle->uid() : current == handle;
    });
}

} // namespace

ToolCubit::ToolCubit(ToolStatePtr initialState, QObject *parent)
    : Cubit(std::move(initialState), parent)
{}

ToolCubit::~ToolCubit() = default;

EditorCubit &ToolCubit::editorCubit() const
{
    if (!m_editor)
        throw std::logic_error("The tool is used before it was bound to an editor");
    return *m_editor;
}

void ToolCubit::bindTo(EditorCubit &editor)
{
    m_editor = &editor;
}

EditorReportSink &ToolCubit::reports() const
{
    return m_editor ? m_editor->reports() : *telemetryReportSink();
}

QPointF ToolCubit::processCoordinates(const QPointF &position) const
{
    const auto &processor = editorCubit().state().coordinatesProcessor;
    return processor ? processor->process(position) : position;
}

void ToolCubit::addDelegate(ToolCubit &delegate, std::function<void(const ToolStatePtr &)> onState)
{
    EditorCubit &editor = editorCubit();
    const auto existing =
        std::find_if(m_delegates.begin(), m_delegates.end(),
                     [&delegate](const Delegate &entry) { return entry.tool == &delegate; });
    if (existing != m_delegates.end()) {
        qDebug().noquote() << QStringLiteral("Already subscribed to delegate: ") +
                                  className(typeid(delegate));
        removeDelegate(delegate);
    }
    auto subscription =
        delegate.listen(this, [this, onState = std::move(onState)](const ToolStatePtr &state) {
            try {
                onState(state);
            } catch (...) {
                reports().reportException(std::current_exception());
            }
        });
    m_delegates.push_back({&delegate, subscription});
    delegate.bindTo(editor);
}

void ToolCubit::removeDelegate(ToolCubit &delegate, bool notifyIfWasNotSubscribed)
{
    const auto existing =
        std::find_if(m_delegates.begin(), m_delegates.end(),
                     [&delegate](const Delegate &entry) { return entry.tool == &delegate; });
    if (existing == m_delegates.end()) {
        if (notifyIfWasNotSubscribed)
            qDebug().noquote() << QStringLiteral("Delegate was never started: ") +
                                      className(typeid(delegate));
        return;
    }
    existing->subscription.cancel();
    m_delegates.erase(existing);
}

std::vector<ToolCubit *> ToolCubit::delegates() const
{
    std::vector<ToolCubit *> tools;
    for (const auto &entry : m_delegates)
        tools.push_back(entry.tool);
    return tools;
}

void ToolCubit::restoreState(ToolStatePtr restored)
{
    for (ToolCubit *delegate : delegates())
        extractDelegateState(*delegate, restored);
    publish(std::move(restored));
}

void ToolCubit::extractDelegateState(ToolCubit &delegate, const ToolStatePtr &)
{
    throw std::logic_error(
        ("State extraction must be implemented for " + className(typeid(delegate))).toStdString());
}

void ToolCubit::onClose()
{
    for (auto &entry : m_delegates)
        entry.subscription.cancel();
    m_delegates.clear();
    Cubit::onClose();
}

template <typename Call> bool ToolCubit::firstDelegateHandling(Call &&call) const
{
    for (ToolCubit *delegate : delegates()) {
        if (call(*delegate))
            return true;
    }
    return false;
}

void ToolCubit::onPointerDown(PointerType pointerType, QPointF globalPosition,
                              QPointF localPosition)
{
    for (ToolCubit *delegate : delegates())
        delegate->onPointerDown(pointerType, globalPosition, localPosition);
}

void ToolCubit::onPointerUp(PointerType pointerType, QPointF globalPosition)
{
    for (ToolCubit *delegate : delegates())
        delegate->onPointerUp(pointerType, globalPosition);
}

void ToolCubit::onTap(QPointF globalPosition, QPointF localPosition)
{
    for (ToolCubit *delegate : delegates())
        delegate->onTap(globalPosition, localPosition);
}

void ToolCubit::onDoubleTap(QPointF localPosition)
{
    for (ToolCubit *delegate : delegates())
        delegate->onDoubleTap(localPosition);
}

void ToolCubit::onPanStart(QPointF focalPoint, QPointF localFocalPoint)
{
    for (ToolCubit *delegate : delegates())
        delegate->onPanStart(focalPoint, localFocalPoint);
}

void ToolCubit::onPanUpdate(QPointF focalPoint, QPointF localFocalPoint)
{
    for (ToolCubit *delegate : delegates())
        delegate->onPanUpdate(focalPoint, localFocalPoint);
}

void ToolCubit::onPanEnd()
{
    for (ToolCubit *delegate : delegates())
        delegate->onPanEnd();
}

void ToolCubit::onHoverPointerMove(QPointF globalPosition, QPointF localPosition)
{
    for (ToolCubit *delegate : delegates())
        delegate->onHoverPointerMove(globalPosition, localPosition);
}

bool ToolCubit::onKeyEvent(const EditorKeyEvent &event, const PressedKeys &pressedKeys)
{
    if (firstDelegateHandling(
            [&](ToolCubit &delegate) { return delegate.onKeyEvent(event, pressedKeys); }))
        return true;
    if (event.isEnterDown()) {
        for (const auto &action : state()->toolActions) {
            if (action.as<ToolActionCompleteStep>() || action.as<ToolActionDone>())
                return onToolActionSelected(action);
        }
    }
    return false;
}

bool ToolCubit::onHandleTap(const HandlePtr &handle)
{
    if (!toolStateShowsHandle(state(), handle, false))
        reports().reportMessage(QStringLiteral("Handle tap fired for an unknown handle. Handle: ") +
                                handleText(handle));
    return firstDelegateHandling([&](ToolCubit &delegate) {
        return toolStateShowsHandle(delegate.state(), handle, false) &&
               delegate.onHandleTap(handle);
    });
}

bool ToolCubit::onHandleSelectionChanged(const HandlePtr &handle, bool selected)
{
    if (!toolStateShowsHandle(state(), handle, false))
        reports().reportMessage(
            QStringLiteral("Handle selection fired for an unknown handle. Handle: ") +
            handleText(handle));
    if (ToolCubit *delegate = delegateShowing(handle, false)) {
        delegate->onHandleSelectionChanged(handle, selected);
        return true;
    }
    publish(state()->copyWithNewHandleSelection(
        handle, selected, [this](const QString &text) { reports().reportMessage(text); }));
    return true;
}

bool ToolCubit::onHandlesDeselected()
{
    for (ToolCubit *delegate : delegates())
        delegate->onHandlesDeselected();
    publish(state()->copyWithAllHandlesDeselected());
    return true;
}

bool ToolCubit::onHandleMoved(const HandlePtr &handle, PointerType pointerType, QPointF delta)
{
    checkSingleHandleWithUid(handle,
                             QStringLiteral("onHandleMoved fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, false))
        return delegate->onHandleMoved(handle, pointerType, delta);
    return false;
}

bool ToolCubit::onHandleMoveFinished(const HandlePtr &handle)
{
    checkSingleHandleWithUid(
        handle, QStringLiteral("onHandleMoveFinished fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, false))
        return delegate->onHandleMoveFinished(handle);
    return false;
}

bool ToolCubit::onHandleActionSelected(const HandlePtr &handle, const HandleActionPtr &action)
{
    const auto *withActions = dynamic_cast<const HasActions *>(handle.get());
    if (!withActions || std::find(withActions->actions().begin(), withActions->actions().end(),
                                  action) == withActions->actions().end())
        reports().reportMessage(QStringLiteral("Action not supported by handle. Action: ") +
                                (action ? action->toText() : QStringLiteral("null")) +
                                QStringLiteral(". Handle: ") + handleText(handle));
    if (ToolCubit *delegate = delegateShowing(handle, false))
        return delegate->onHandleActionSelected(handle, action);
    return false;
}

void ToolCubit::checkActionOffered(const ToolActionPtr &action) const
{
    if (!state()->offersAction(action))
        reports().reportMessage(QStringLiteral("Action not supported by state. Action: ") +
                                toolActionText(action) + QStringLiteral(". State: ") +
                                state()->typeName());
}

bool ToolCubit::onToolActionSelected(const ToolActionPtr &action)
{
    checkActionOffered(action);
    return firstDelegateHandling([&](ToolCubit &delegate) {
        return delegate.state()->offersAction(action) && delegate.onToolActionSelected(action);
    });
}

bool ToolCubit::onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option)
{
    checkActionOffered(action);
    return firstDelegateHandling([&](ToolCubit &delegate) {
        return delegate.state()->offersAction(action) &&
               delegate.onToolActionOptionSelected(action, option);
    });
}

bool ToolCubit::onToolActionWithConfigSelected(
    const ToolActionPtr &action, const std::shared_ptr<const ToolActionConfig> &config)
{
    checkActionOffered(action);
    return firstDelegateHandling([&](ToolCubit &delegate) {
        return delegate.state()->offersAction(action) &&
               delegate.onToolActionWithConfigSelected(action, config);
    });
}

void ToolCubit::onHandle3dTap(const HandlePtr &handle)
{
    checkSingleHandleWithUid(handle,
                             QStringLiteral("onHandle3dTap fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, false))
        delegate->onHandle3dTap(handle);
}

void ToolCubit::onHandle3dMoveStarts(const HandlePtr &handle, QPointF position)
{
    checkSingleHandleWithUid(
        handle, QStringLiteral("onHandle3dMoveStarts fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, true))
        delegate->onHandle3dMoveStarts(handle, position);
}

void ToolCubit::onHandle3dMoved(const HandlePtr &handle, QPointF position)
{
    checkSingleHandleWithUid(
        handle, QStringLiteral("onHandle3dMoved fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, true))
        delegate->onHandle3dMoved(handle, position);
}

void ToolCubit::onHandle3dMoveEnded(const HandlePtr &handle)
{
    checkSingleHandleWithUid(
        handle, QStringLiteral("onHandle3dMoveEnded fired for an unknown handle. Handle: "));
    if (ToolCubit *delegate = delegateShowing(handle, true))
        delegate->onHandle3dMoveEnded(handle);
}

bool ToolCubit::checkSingleHandleWithUid(const HandlePtr &handle, const QString &text) const
{
    const auto count = std::count_if(
        state()->handles.begin(), state()->handles.end(),
        [&handle](const HandlePtr &current) { return current->uid() == handle->uid(); });
    if (count == 1)
        return true;
    reports().reportMessage(text + handleText(handle));
    return false;
}

HandlePtr ToolCubit::stateHandleWithUid(const HandlePtr &handle) const
{
    for (const auto &current : state()->handles) {
        if (current->uid() == handle->uid())
            return current;
    }
    throw std::out_of_range(
        ("No handle with uid " + handle->uid() + " in the tool state").toStdString());
}

ToolCubit *ToolCubit::delegateShowing(const HandlePtr &handle, bool uidSuffices) const
{
    for (ToolCubit *delegate : delegates()) {
        if (toolStateShowsHandle(delegate->state(), handle, uidSuffices))
            return delegate;
    }
    return nullptr;
}

void FigureToolCubit::onNonFigureToolBecameActive()
{
    for (ToolCubit *delegate : delegates()) {
        if (auto *figureTool = dynamic_cast<FigureToolCubit *>(delegate))
            figureTool->onNonFigureToolBecameActive();
    }
}

} // namespace annotation_editor
