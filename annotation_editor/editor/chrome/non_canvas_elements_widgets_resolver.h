#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/editor_chrome_modals.h"
#include "annotation_editor/editor/chrome/editor_layout_element.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace annotation_editor {

class EditorCubit;
class EditorReportSink;
class EditorUndoRedoCubit;

// What the chrome's controls act on: the editor and its undo/redo holder as they are at the
// moment of a tap, the cuboid tool's frame-scope sheet and where errors go.
struct EditorChromeContext
{
    QPointer<EditorCubit> editor;
    // Created on first use by the chrome view that owns it.
    std::function<EditorUndoRedoCubit *()> undoRedo;
    CuboidFrameScopeInput frameScopeInput;
    std::shared_ptr<EditorReportSink> reports;
};

// Turns a button presentation into its control: a text button, an icon button, or an icon
// button that asks for confirmation (500 x 300) before its callback. Without a callback the
// button is disabled. An error thrown by a callback is reported (printed with its stack) and
// does not leave the button's press handler.
class ActionButtonPresentationWidgetFactory final
{
public:
    [[nodiscard]] static QWidget *buildButtonPresentationWidget(
        const AnnotationEditorTheme &theme, std::function<void()> callback,
        const PresentationPtr &presentation, const std::shared_ptr<EditorReportSink> &reports,
        QWidget *parent);
};

// Builds the control of one chrome element and decides what it does and whether it is enabled.
class NonCanvasElementsWidgetsResolver final
{
public:
    explicit NonCanvasElementsWidgetsResolver(AnnotationEditorTheme theme)
        : m_theme(std::move(theme))
    {}

    [[nodiscard]] const AnnotationEditorTheme &theme() const { return m_theme; }

    // Creation, tool action, extra info and editor action elements.
    [[nodiscard]] QWidget *createFigureWidget(const EditorChromeContext &context,
                                              const EditorLayoutElementPtr &element,
                                              QWidget *parent) const;
    // Undo and redo: enabled while the history allows, following the holder's states.
    [[nodiscard]] QWidget *createUndoRedoWidget(const EditorChromeContext &context,
                                                const EditorLayoutElementPtr &element,
                                                QWidget *parent) const;
    // The busy box: an hourglass and the optional message.
    [[nodiscard]] QWidget *createActivityIndicatorWidget(
        const ActivityIndicatorEditorLayoutElementPresentation &presentation,
        QWidget *parent) const;

private:
    AnnotationEditorTheme m_theme;
};

} // namespace annotation_editor
