#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/editor_cubit_state.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace annotation_editor {

class EditorCubit;

// One row of the other-annotations menu.
struct OtherAnnotationsTypeRow
{
    FigureType figureType;
    QString displayName;
    char32_t glyph = 0;
    bool shown = true;
};

// The types of the figures that are not being edited, in order of first appearance: the
// editor's figures except the one the active figure tool edits, then the non-editable figures
// that follow the non-selected corrections.
[[nodiscard]] std::vector<FigureType> otherAnnotationFigureTypes(const EditorCubitState &state);
// The menu's type rows for a state (display name and glyph per type).
[[nodiscard]] std::vector<OtherAnnotationsTypeRow>
otherAnnotationsTypeRows(const EditorCubitState &state);

// The other-annotations control of the undo/redo column: a 48 x 48 layers button opening a
// menu that follows every editor state: the opacity of figures not being edited, and their
// visibility by type ("Hide all"/"Show all" and one row per type).
class OtherAnnotationsControl final : public QWidget
{
    Q_OBJECT

public:
    OtherAnnotationsControl(EditorCubit &editor, const AnnotationEditorTheme &theme,
                            QWidget *parent = nullptr);

    // Opens the menu (what a press on the face does).
    void openMenu();
    [[nodiscard]] QWidget *menu() const;
    [[nodiscard]] QWidget *face() const { return m_face; }

private:
    QPointer<EditorCubit> m_editor;
    QWidget *m_face = nullptr;
    QPointer<kestrum::ui_kit::KsDialogRoute> m_route;
};

} // namespace annotation_editor
