#include "annotation_editor/tools/bloc/tool_action.h"

#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

QString ToolAction::toText() const
{
    return typeName() + QStringLiteral("()");
}

QString ToolAction::typeName() const
{
    return className(typeid(*this));
}

bool ToolActionDone::equals(const ToolAction &other) const
{
    return ToolAction::equals(other) &&
           static_cast<const ToolActionDone &>(other).m_isAvailable == m_isAvailable;
}

QString ToolActionDone::toText() const
{
    return QStringLiteral("ToolActionDone(isAvailable: ") + boolText(m_isAvailable) +
           QLatin1Char(')');
}

QString ToolActionConfig::toText() const
{
    return className(typeid(*this)) + QStringLiteral("()");
}

QString toolActionText(const ToolActionPtr &action)
{
    return action ? action->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
