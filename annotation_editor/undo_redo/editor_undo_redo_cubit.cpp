#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"

namespace annotation_editor {
namespace {

const EditorUndoEntry *lastSnapshotEntry(const std::deque<EditorUndoEntry> &history)
{
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        if (entry->isSnapshot())
            return &*entry;
    }
    return nullptr;
}

} // namespace

bool shouldTrackNewEditorState(const EditorCubitState &next, const EditorCubitState &previous)
{
    if (next == previous)
        return false;
    const auto &before = previous.activeFigureToolState;
    const auto &after = next.activeFigureToolState;
    if (static_cast<bool>(before) != static_cast<bool>(after))
        return true;
    if (!before)
        return false;
    if (before == after)
        return false;
    if (!after->storeToUndoRedo)
        return false;
    return !before->copyWithAllHandlesDeselected()->equals(*after->copyWithAllHandlesDeselected());
}

EditorUndoRedoCubit::EditorUndoRedoCubit(EditorCubit &editor, QObject *parent)
    : Cubit(
          EditorUndoRedoCubitState{
              {EditorUndoEntry{std::make_shared<const EditorCubitState>(editor.state()), {}}}, {}},
          parent),
      m_editor(&editor)
{
    editor.setUndoRedoCubit(this);
    subscribe();
}

EditorUndoRedoCubit::~EditorUndoRedoCubit()
{
    close();
}

void EditorUndoRedoCubit::subscribe()
{
    if (!m_editor)
        return;
    m_subscription = m_editor->listen(this, [this](const EditorCubitState &editorState) {
        try {
            onEditorState(editorState);
        } catch (...) {
            if (m_editor)
                m_editor->reports().reportException(std::current_exception());
        }
    });
}

void EditorUndoRedoCubit::onEditorState(const EditorCubitState &editorState)
{
    const EditorUndoEntry *last = lastSnapshotEntry(state().history);
    if (!last || !shouldTrackNewEditorState(editorState, *last->snapshot))
        return;
    auto next = state();
    next.history.push_back({std::make_shared<const EditorCubitState>(editorState), {}});
    next.redos.clear();
    emit(std::move(next));
}

void EditorUndoRedoCubit::pushCommand(std::shared_ptr<EditorUndoCommand> command)
{
    auto next = state();
    next.history.push_back({{}, std::move(command)});
    next.redos.clear();
    emit(std::move(next));
}

template <typename Apply> bool EditorUndoRedoCubit::applyUnsubscribed(Apply &&apply)
{
    if (!m_editor)
        return false;
    m_subscription.cancel();
    bool applied = true;
    try {
        apply(*m_editor);
    } catch (...) {
        applied = false;
        m_editor->reports().reportException(std::current_exception());
    }
    subscribe();
    return applied;
}

void EditorUndoRedoCubit::undo()
{
    if (isClosed() || state().history.size() < 2)
        return;
    auto next = state();
    const EditorUndoEntry entry = next.history.back();
    next.history.pop_back();
    next.redos.push_front(entry);
    const bool applied = applyUnsubscribed([&](EditorCubit &editor) {
        if (entry.command) {
            entry.command->undo(editor);
        } else if (const EditorUndoEntry *previous = lastSnapshotEntry(next.history)) {
            editor.restoreState(*previous->snapshot);
        }
    });
    if (applied)
        emit(std::move(next));
}

void EditorUndoRedoCubit::redo()
{
    if (isClosed() || state().redos.empty())
        return;
    auto next = state();
    const EditorUndoEntry entry = next.redos.front();
    next.redos.pop_front();
    next.history.push_back(entry);
    const bool applied = applyUnsubscribed([&](EditorCubit &editor) {
        if (entry.command)
            entry.command->redo(editor);
        else
            editor.restoreState(*entry.snapshot);
    });
    if (applied)
        emit(std::move(next));
}

void EditorUndoRedoCubit::onClose()
{
    m_subscription.cancel();
    if (m_editor && m_editor->undoRedoCubit() == this)
        m_editor->setUndoRedoCubit(nullptr);
    Cubit::onClose();
}

} // namespace annotation_editor
