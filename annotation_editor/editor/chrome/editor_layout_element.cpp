#include "annotation_editor/editor/chrome/editor_layout_element.h"

#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

namespace {

QString layoutFigureToolStateText(const FigureToolState &state)
{
    if (const auto *idle = std::get_if<IdleFigureToolState>(&state))
        return QStringLiteral("IdleFigureToolState(canAddMoreFigures: ") +
               boolText(idle->canAddMoreFigures) + QLatin1Char(')');
    return QStringLiteral("ActiveFigureToolState()");
}

} // namespace

QString EditorLayoutElement::typeName() const
{
    return className(typeid(*this));
}

QString EditorLayoutElement::toText() const
{
    return typeName() + QLatin1Char('(') + presentationText(m_presentation) + QLatin1Char(')');
}

bool CreateFigureEditorLayoutElement::equals(const EditorLayoutElement &other) const
{
    if (!EditorLayoutElement::equals(other))
        return false;
    const auto &that = static_cast<const CreateFigureEditorLayoutElement &>(other);
    return m_figureType == that.m_figureType && m_figureToolState == that.m_figureToolState;
}

QString CreateFigureEditorLayoutElement::toText() const
{
    return QStringLiteral("CreateFigureEditorLayoutElement(") + className(m_figureType) +
           QStringLiteral(", ") + layoutFigureToolStateText(m_figureToolState) +
           QStringLiteral(", ") + presentationText(presentation()) + QLatin1Char(')');
}

bool ToolActionEditorLayoutElement::equals(const EditorLayoutElement &other) const
{
    return EditorLayoutElement::equals(other) &&
           m_action == static_cast<const ToolActionEditorLayoutElement &>(other).m_action;
}

QString ToolActionEditorLayoutElement::toText() const
{
    return QStringLiteral("ToolActionEditorLayoutElement(") + toolActionText(m_action) +
           QStringLiteral(", ") + presentationText(presentation()) + QLatin1Char(')');
}

bool EditorActionEditorLayoutElement::equals(const EditorLayoutElement &other) const
{
    return EditorLayoutElement::equals(other) &&
           m_key == static_cast<const EditorActionEditorLayoutElement &>(other).m_key;
}

QString EditorActionEditorLayoutElement::toText() const
{
    return QStringLiteral("EditorActionEditorLayoutElement(") + m_key + QStringLiteral(", ") +
           presentationText(presentation()) + QLatin1Char(')');
}

QString layoutElementText(const EditorLayoutElementPtr &element)
{
    return element ? element->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
