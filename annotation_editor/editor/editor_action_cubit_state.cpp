#include "annotation_editor/editor/editor_action_cubit_state.h"

#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

QString EditorActionCubitState::typeName() const
{
    return className(typeid(*this));
}

QString EditorActionCubitState::toText() const
{
    return typeName() + QStringLiteral("(actionKey: ") + actionKey +
           QStringLiteral(", isAvailable: ") + boolText(isAvailable) + QLatin1Char(')');
}

QString editorActionStateText(const EditorActionStatePtr &state)
{
    return state ? state->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
