#pragma once

#include "annotation_editor/tools/bloc/editor_input.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace annotation_editor {

// The screen's page-wide key listener: every key event reaching the screen's window goes to
// the handler with the keys held at that moment, unless a text input has focus. The event is
// consumed exactly when the handler answers true.
class LidarEditorKeyRouter final : public QObject
{
public:
    using Handler = std::function<bool(const EditorKeyEvent &, const PressedKeys &)>;

    LidarEditorKeyRouter(QWidget &screen, Handler handler);
    ~LidarEditorKeyRouter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether the focused widget takes text (line and text edits, spin boxes, or any widget
    // that accepts input-method text).
    [[nodiscard]] static bool textInputHasFocus();

private:
    QPointer<QWidget> m_screen;
    Handler m_handler;
    PressedKeys m_pressed;
};

} // namespace annotation_editor
