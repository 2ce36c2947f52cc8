#include "annotation_editor/tools/common/handle_actions.h"

#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

QString HandleAction::toText() const
{
    return QStringLiteral("Instance of '") + className(typeid(*this)) + QLatin1Char('\'');
}

bool DeleteBranchHandleAction::equals(const HandleAction &other) const
{
    return HandleAction::equals(other) &&
           static_cast<const DeleteBranchHandleAction &>(other).m_vertex == m_vertex;
}

QString DeleteBranchHandleAction::toText() const
{
    return QStringLiteral("DeleteBranchHandleAction(vertex: ") +
           m_vertex.uid.toString(QUuid::WithoutBraces) + QLatin1Char(')');
}

} // namespace annotation_editor
