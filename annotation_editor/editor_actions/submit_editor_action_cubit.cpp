#include "annotation_editor/editor_actions/submit_editor_action_cubit.h"

#include "annotation_editor/editor/editor_cubit.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>
#include <stdexcept>

namespace annotation_editor {

namespace {

bool submitActiveToolCanBeLeft(const EditorCubitState &editorState)
{
    return editorState.activeFigureToolState &&
           editorState.activeFigureToolState->canDeactivate().kind ==
               ToolDeactivationResult::Kind::canDeactivate;
}

} // namespace

SubmitEditorActionState SubmitEditorActionState::withSubmittedFigures(FigureList figures) const
{
    SubmitEditorActionState next = *this;
    next.submittedFigures = std::move(figures);
    next.submissionCount = submissionCount + 1;
    return next;
}

QString SubmitEditorActionState::toText() const
{
    return QStringLiteral("SubmitEditorActionState(isAvailable: ") +
           (isAvailable ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", submissionCount: ") + QString::number(submissionCount) +
           QStringLiteral(", submittedFigures: ") +
           (submittedFigures ? QString::number(submittedFigures->size()) : QStringLiteral("null")) +
           QLatin1Char(')');
}

bool showSubmitWheneverToolCanBeDeactivated(const EditorCubitState &editorState)
{
    return !editorState.activeFigureToolState || submitActiveToolCanBeLeft(editorState);
}

bool submitAvailableWithFiguresAndNoActiveTool(const EditorCubitState &editorState)
{
    return !editorState.activeFigureToolState && !editorState.figures.empty();
}

SubmitEditorActionCubit::SubmitEditorActionCubit(AvailabilityCheck availabilityCheck,
                                                 QObject *parent)
    : EditorActionCubit(SubmitEditorActionState(),
                        availabilityCheck
                            ? std::move(availabilityCheck)
                            : AvailabilityCheck(submitAvailableWithFiguresAndNoActiveTool),
                        parent)
{}

QCoro::Task<void> SubmitEditorActionCubit::onTriggered()
{
    QPointer<SubmitEditorActionCubit> self(this);
    QPointer<EditorCubit> editor(editorCubit());
    if (!editor)
        throw std::logic_error("Submit triggered before the action was bound to an editor");
    if (submitActiveToolCanBeLeft(editor->state())) {
        auto finishing = editor->onFigureToolFinished(true);
        co_await finishing;
        if (!self || isClosed() || !editor)
            co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || isClosed() || !editor)
        co_return;
    emit(state().withSubmittedFigures(editor->state().figures));
}

} // namespace annotation_editor
