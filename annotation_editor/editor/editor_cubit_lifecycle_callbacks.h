#pragma once

#include <functional>

namespace board {
class BoardBloc;
}

namespace annotation_editor {

// How the page that hosts an editor screen hears of the screen's editor. The screen calls
// onEditorCubitCreated right after creating its editor (before activating any figure) and
// onEditorCubitDisposed when its view goes away (with nullptr when no editor was created;
// the image editor calls it before closing its editor). onBoardBlocCreated, when set, hears
// of the 2D board's state holder when the image editor first creates it.
template <typename Editor> struct EditorCubitLifecycleCallbacks
{
    std::function<void(Editor &editor)> onEditorCubitCreated;
    std::function<void(Editor *editor)> onEditorCubitDisposed;
    std::function<void(board::BoardBloc &boardBloc)> onBoardBlocCreated;

    void created(Editor &editor) const
    {
        if (onEditorCubitCreated)
            onEditorCubitCreated(editor);
    }
    void disposed(Editor *editor) const
    {
        if (onEditorCubitDisposed)
            onEditorCubitDisposed(editor);
    }
    void boardBlocCreated(board::BoardBloc &boardBloc) const
    {
        if (onBoardBlocCreated)
            onBoardBlocCreated(boardBloc);
    }
};

} // namespace annotation_editor
