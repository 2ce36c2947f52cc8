#include "annotation_editor/tools/common/handle.h"

#include "annotation_editor/editor/editor_text.h"
#include "annotation_editor/tools/common/handle_actions.h"

namespace annotation_editor {

QString Handle::typeName() const
{
    return className(typeid(*this));
}

bool Handle::equals(const Handle &other) const
{
    if (typeid(*this) != typeid(other) || m_uid != other.m_uid || m_selected != other.m_selected)
        return false;
    const auto *actions = dynamic_cast<const HasActions *>(this);
    const auto *otherActions = dynamic_cast<const HasActions *>(&other);
    if (actions && otherActions && actions->actions() != otherActions->actions())
        return false;
    return handleOrderInUi() == other.handleOrderInUi() && equalsOwnMembers(other);
}

QString Handle::toText() const
{
    return typeName() + QStringLiteral("(uid: ") + m_uid + QStringLiteral(", selected: ") +
           boolText(m_selected) + QLatin1Char(')');
}

std::shared_ptr<const Handle> Handle::copyWithSelected(bool selected) const
{
    auto copy = cloneHandle();
    copy->m_selected = selected;
    return copy;
}

QString handleText(const HandlePtr &handle)
{
    return handle ? handle->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
