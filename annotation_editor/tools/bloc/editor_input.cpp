#include "annotation_editor/tools/bloc/editor_input.h"

#include <Qt>

namespace annotation_editor {

bool EditorKeyEvent::isEnterDown() const
{
    return kind == Kind::down && (key == Qt::Key_Return || key == Qt::Key_Enter);
}

} // namespace annotation_editor
