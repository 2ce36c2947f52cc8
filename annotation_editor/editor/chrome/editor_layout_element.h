#pragma once

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/tools/bloc/tool_action.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"

#include <QString>

#include <memory>

namespace annotation_editor {

// One element of the editor chrome and how it looks. Elements compare by value over their
// class, presentation and own fields: the chrome keeps an element's control as long as the
// element compares equal, so whatever the control's action reads takes part.
class EditorLayoutElement
{
public:
    explicit EditorLayoutElement(PresentationPtr presentation)
        : m_presentation(std::move(presentation))
    {}
    virtual ~EditorLayoutElement() = default;

    [[nodiscard]] const PresentationPtr &presentation() const { return m_presentation; }
    [[nodiscard]] virtual bool equals(const EditorLayoutElement &other) const
    {
        return typeid(*this) == typeid(other) && m_presentation == other.m_presentation;
    }
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] virtual QString toText() const;

private:
    PresentationPtr m_presentation;
};

using EditorLayoutElementPtr = ValuePtr<EditorLayoutElement>;

// The button that starts a new figure of one supported type.
class CreateFigureEditorLayoutElement final : public EditorLayoutElement
{
public:
    CreateFigureEditorLayoutElement(FigureType figureType, FigureToolState figureToolState,
                                    PresentationPtr presentation)
        : EditorLayoutElement(std::move(presentation)), m_figureType(figureType),
          m_figureToolState(figureToolState)
    {}
    [[nodiscard]] FigureType figureType() const { return m_figureType; }
    [[nodiscard]] const FigureToolState &figureToolState() const { return m_figureToolState; }
    [[nodiscard]] bool equals(const EditorLayoutElement &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    FigureType m_figureType;
    FigureToolState m_figureToolState;
};

// One action the active tool offers.
class ToolActionEditorLayoutElement final : public EditorLayoutElement
{
public:
    ToolActionEditorLayoutElement(ToolActionPtr action, PresentationPtr presentation)
        : EditorLayoutElement(std::move(presentation)), m_action(std::move(action))
    {}
    [[nodiscard]] const ToolActionPtr &action() const { return m_action; }
    [[nodiscard]] bool equals(const EditorLayoutElement &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    ToolActionPtr m_action;
};

// One message of the active figure tool.
class ExtraInfoEditorLayoutElement final : public EditorLayoutElement
{
public:
    using EditorLayoutElement::EditorLayoutElement;
};

// One available editor action, by its key.
class EditorActionEditorLayoutElement final : public EditorLayoutElement
{
public:
    EditorActionEditorLayoutElement(QString key, PresentationPtr presentation)
        : EditorLayoutElement(std::move(presentation)), m_key(std::move(key))
    {}
    [[nodiscard]] const QString &key() const { return m_key; }
    [[nodiscard]] bool equals(const EditorLayoutElement &other) const override;
    [[nodiscard]] QString toText() const override;

private:
    QString m_key;
};

// The editor-level undo button.
class UndoEditorLayoutElement final : public EditorLayoutElement
{
public:
    using EditorLayoutElement::EditorLayoutElement;
};

// The editor-level redo button.
class RedoEditorLayoutElement final : public EditorLayoutElement
{
public:
    using EditorLayoutElement::EditorLayoutElement;
};

// The busy overlay; its presentation holds the indicator settings.
class ActivityIndicatorEditorLayoutElement final : public EditorLayoutElement
{
public:
    using EditorLayoutElement::EditorLayoutElement;
};

template <typename E, typename... Args>
[[nodiscard]] EditorLayoutElementPtr makeLayoutElement(Args &&...args)
{
    return EditorLayoutElementPtr(std::make_shared<const E>(std::forward<Args>(args)...));
}

[[nodiscard]] QString layoutElementText(const EditorLayoutElementPtr &element);

} // namespace annotation_editor
