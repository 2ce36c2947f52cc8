#pragma once

#include "annotation_editor/editor/editor_cubit_state.h"

#include "kestrum_core/state/cubit.h"

#include <QPointer>

#include <deque>
#include <memory>

namespace annotation_editor {

class EditorCubit;

// A change a tool records for its own undo: both directions act on the editor through its
// public operations or on its active tool.
class EditorUndoCommand
{
public:
    virtual ~EditorUndoCommand() = default;
    virtual void undo(EditorCubit &editor) = 0;
    virtual void redo(EditorCubit &editor) = 0;
};

// One history entry: a snapshot of a whole editor state or a command. Entries compare by
// identity; snapshots share the editor state's figure objects, so a snapshot costs the
// figures that changed, not the whole list.
struct EditorUndoEntry
{
    std::shared_ptr<const EditorCubitState> snapshot;
    std::shared_ptr<EditorUndoCommand> command;

    [[nodiscard]] bool isSnapshot() const { return snapshot != nullptr; }
    bool operator==(const EditorUndoEntry &) const = default;
};

struct EditorUndoRedoCubitState
{
    std::deque<EditorUndoEntry> history;
    std::deque<EditorUndoEntry> redos;

    // The first entry (the editor's state at creation) is never undone.
    [[nodiscard]] bool canUndo() const { return history.size() > 1; }
    [[nodiscard]] bool canRedo() const { return !redos.empty(); }
    bool operator==(const EditorUndoRedoCubitState &) const = default;
};

// Editor-level undo and redo for one editor: snapshots of editor states worth remembering
// (a figure tool activated or finished, a tool state marked for undo that differs in more
// than handle selection), and commands that tools push. States the editor publishes while an
// entry is applied are not recorded. A command or restore that throws is reported and leaves
// the history as it was.
class EditorUndoRedoCubit : public kestrum::core::Cubit<EditorUndoRedoCubitState>
{
public:
    explicit EditorUndoRedoCubit(EditorCubit &editor, QObject *parent = nullptr);
    ~EditorUndoRedoCubit() override;

    void pushCommand(std::shared_ptr<EditorUndoCommand> command);
    void undo();
    void redo();

protected:
    void onClose() override;

private:
    void subscribe();
    void onEditorState(const EditorCubitState &editorState);
    // Applies an entry with the subscription dropped; false when it threw.
    template <typename Apply> bool applyUnsubscribed(Apply &&apply);

    QPointer<EditorCubit> m_editor;
    kestrum::core::Subscription m_subscription;
};

// Whether the undo history records `next` after the snapshot `previous`.
[[nodiscard]] bool shouldTrackNewEditorState(const EditorCubitState &next,
                                             const EditorCubitState &previous);

} // namespace annotation_editor
