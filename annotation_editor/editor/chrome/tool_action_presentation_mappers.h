#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/tools/bloc/tool_action.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/tools/common/handle_actions.h"

#include <memory>
#include <vector>

namespace annotation_editor {

// Gives a tool action its presentation, or nothing when it does not know the action.
class ToolActionToPresentationMapper
{
public:
    virtual ~ToolActionToPresentationMapper() = default;
    [[nodiscard]] virtual PresentationPtr getPresentation(const ToolActionPtr &action) const = 0;
};

// Asks its mappers in order; the first answer wins.
class DelegatingToolActionToPresentationMapper final : public ToolActionToPresentationMapper
{
public:
    explicit DelegatingToolActionToPresentationMapper(
        std::vector<std::shared_ptr<const ToolActionToPresentationMapper>> mappers)
        : m_mappers(std::move(mappers))
    {}
    [[nodiscard]] PresentationPtr getPresentation(const ToolActionPtr &action) const override;

private:
    std::vector<std::shared_ptr<const ToolActionToPresentationMapper>> m_mappers;
};

// The generic and 2D tool actions' buttons, by the action's exact class.
class DefaultToolActionToPresentationMapper final : public ToolActionToPresentationMapper
{
public:
    explicit DefaultToolActionToPresentationMapper(AnnotationEditorTheme theme)
        : m_theme(std::move(theme))
    {}
    [[nodiscard]] PresentationPtr getPresentation(const ToolActionPtr &action) const override;

private:
    AnnotationEditorTheme m_theme;
};

// The buttons that pop up around a 2D handle.
class DefaultHandleActionToPresentationMapper final
{
public:
    [[nodiscard]] PresentationPtr getPresentation(const HandleActionPtr &action) const;
};

// The look of the button that starts a new figure of a type.
class FigureCreationButtonPresentationMapper
{
public:
    virtual ~FigureCreationButtonPresentationMapper() = default;
    [[nodiscard]] virtual PresentationPtr
    getPresentation(FigureType figureType, const FigureToolState &toolState) const = 0;
};

// Text buttons with the configured caption of each type (a type without caption is a
// programming error: std::out_of_range); greyed while the idle tool cannot add more figures.
class TextButtonFigureToolButtonToPresentationMapper final
    : public FigureCreationButtonPresentationMapper
{
public:
    TextButtonFigureToolButtonToPresentationMapper(ToolTextConfigurationMap captions,
                                                   AnnotationEditorTheme theme)
        : m_captions(std::move(captions)), m_theme(std::move(theme))
    {}
    [[nodiscard]] PresentationPtr getPresentation(FigureType figureType,
                                                  const FigureToolState &toolState) const override;

private:
    ToolTextConfigurationMap m_captions;
    AnnotationEditorTheme m_theme;
};

// Icon buttons (the polygon editor with demo buttons: a polygon glyph for every type).
class IconButtonFigureToolButtonToPresentationMapper final
    : public FigureCreationButtonPresentationMapper
{
public:
    explicit IconButtonFigureToolButtonToPresentationMapper(AnnotationEditorTheme theme)
        : m_theme(std::move(theme))
    {}
    [[nodiscard]] PresentationPtr getPresentation(FigureType figureType,
                                                  const FigureToolState &toolState) const override;

private:
    AnnotationEditorTheme m_theme;
};

// No creation buttons.
class HiddenFigureCreationButtonPresentationMapper final
    : public FigureCreationButtonPresentationMapper
{
public:
    [[nodiscard]] PresentationPtr getPresentation(FigureType figureType,
                                                  const FigureToolState &toolState) const override;
};

// Tool messages: errors red, notes amber. An unknown kind throws std::invalid_argument
// ("Extra info not supported: ...").
class ExtraInfoToPresentationMapper final
{
public:
    [[nodiscard]] PresentationPtr getPresentation(const ExtraInfo &extraInfo) const;
};

} // namespace annotation_editor
