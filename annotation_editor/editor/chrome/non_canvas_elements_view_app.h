#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/editor_chrome_modals.h"
#include "annotation_editor/editor/chrome/non_canvas_editor_elements_mapper.h"
#include "annotation_editor/editor/chrome/non_canvas_elements_widgets_resolver.h"

#include <QMargins>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QBoxLayout;
class QWidget;

namespace annotation_editor {

class EditorCubit;
class EditorReportSink;
class EditorUndoRedoCubit;
class OtherAnnotationsControl;

// The app's editor chrome: transparent sibling widgets over the canvas inside `host` (the
// bottom block with messages and the action row, the undo/redo column, the side tools panel,
// the busy overlay and the skip button). On every editor state it computes the layout and
// reconciles the controls: a control stays while its element compares equal, so a state that
// changes no element (a drag step) touches no widget. Each group takes pointer input only on
// its controls, so the canvas beneath keeps the rest.
//
// It owns the editor's undo/redo holder, created when the undo or redo control first asks for
// it and closed with the view.
class NonCanvasElementsViewApp final : public QObject
{
public:
    struct Config
    {
        AnnotationEditorTheme theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
        std::vector<EditorActionConfig> editorActionConfigs;
        bool showUndoRedo = true;
        bool showOtherAnnotationsControls = false;
        ToolActionsRowConfig toolActionsRowConfig;
        ToolTextConfigurationMap toolTextConfigurations;
        // Defaults: the app resolver and text creation buttons with the captions above.
        std::shared_ptr<const NonCanvasElementsLocationResolver<EditorLocationApp>>
            locationResolver;
        std::shared_ptr<const ToolActionToPresentationMapper> nonCommonToolActionsMapper;
        std::shared_ptr<const FigureCreationButtonPresentationMapper> figureCreationButtonMapper;
        QMargins padding;
        QWidget *bottomRightWidget = nullptr;
        CuboidFrameScopeInput frameScopeInput;
        std::shared_ptr<EditorReportSink> reports;
    };

    // Throws std::invalid_argument when the location resolver lacks one of the five locations
    // the view needs (tool actions, undo/redo, both editor-action sides, extra info).
    NonCanvasElementsViewApp(EditorCubit &editor, QWidget &host, Config config);
    ~NonCanvasElementsViewApp() override;

    [[nodiscard]] const EditorLayout<EditorLocationApp> &layout() const { return m_layout; }
    [[nodiscard]] EditorUndoRedoCubit *undoRedoCubitIfCreated() const;
    // Computes the layout for the state and brings the controls up to date.
    void render(const EditorCubitState &state);
    // How many controls the last render created (0 when nothing changed).
    [[nodiscard]] int lastRenderCreatedControls() const { return m_lastCreated; }

    // The sibling groups over the canvas.
    [[nodiscard]] QWidget *bottomBlock() const { return m_bottom; }
    [[nodiscard]] QWidget *undoRedoColumn() const { return m_undoColumn; }
    [[nodiscard]] QWidget *sideToolsPanel() const { return m_sidePanel; }
    [[nodiscard]] QWidget *overlay() const { return m_overlay; }
    [[nodiscard]] QWidget *skipBox() const { return m_skip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        EditorLayoutElementToWidget element;
        QPointer<QWidget> control;
    };

    void setupGroups();
    [[nodiscard]] EditorUndoRedoCubit *undoRedoCubit();
    [[nodiscard]] QWidget *createControl(const EditorLayoutElementToWidget &element,
                                         QWidget *parent);
    // Brings one location's controls in line with its elements; false when nothing changed.
    bool reconcile(EditorLocationApp location,
                   const std::vector<EditorLayoutElementToWidget> &elements, QWidget *parent);
    [[nodiscard]] std::vector<QWidget *> controlsAt(EditorLocationApp location) const;
    void arrangeBottomBlock();
    void arrangeUndoColumn();
    void arrangeSidePanel();
    void arrangeOverlayAndSkip();
    void placeGroups();

    QPointer<EditorCubit> m_editor;
    QWidget &m_host;
    Config m_config;
    std::unique_ptr<NonCanvasEditorElementsMapper<EditorLocationApp>> m_mapper;
    NonCanvasElementsWidgetsResolver m_widgets;
    EditorChromeContext m_context;
    EditorLayout<EditorLocationApp> m_layout;
    std::map<EditorLocationApp, std::vector<Placed>> m_placed;
    QPointer<EditorUndoRedoCubit> m_undoRedo;
    QPointer<QWidget> m_filler;
    int m_lastCreated = 0;

    QWidget *m_bottom = nullptr;
    QWidget *m_extraInfoRow = nullptr;
    QWidget *m_leftActions = nullptr;
    QWidget *m_toolActions = nullptr;
    QWidget *m_rightActions = nullptr;
    QWidget *m_undoColumn = nullptr;
    QWidget *m_sidePanel = nullptr;
    QWidget *m_overlay = nullptr;
    QWidget *m_skip = nullptr;
    OtherAnnotationsControl *m_otherAnnotations = nullptr;
};

} // namespace annotation_editor
