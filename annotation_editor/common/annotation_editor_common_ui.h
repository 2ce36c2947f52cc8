#pragma once

#include "annotation_editor/editor/editor_cubit_listener.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace annotation_editor {

class EditorCubit;

// The composition every editor screen shares: it provides the screen's editor to everything
// below it, attaches the screen's editor listeners and puts the chrome around the canvas.
// The editor is the screen's: this view neither creates nor closes it.
class AnnotationEditorCommonUi final : public QWidget
{
public:
    // Finds the screen's editor from the view (the context).
    using EditorCubitGetter = std::function<EditorCubit &(QWidget &context)>;
    // Builds the chrome that wraps `child`; the chrome calls onHandleDeselectionDetected when a
    // tap outside every handle should deselect them.
    using NonCanvasViewBuilder = std::function<QWidget *(
        QWidget &context, std::function<void()> onHandleDeselectionDetected, QWidget *child)>;
    using CanvasBuilder = std::function<QWidget *(QWidget &context)>;

    struct Setup
    {
        // None: one listener that does nothing.
        std::optional<std::vector<EditorCubitListenerPtr>> editorCubitListeners;
        EditorCubitGetter editorCubitGetter;
        NonCanvasViewBuilder nonCanvasViewBuilder;
        CanvasBuilder canvasBuilder;
        // The 3D screens' content interactions: published to the views below (the canvas runs
        // the watcher with it); none elsewhere.
        std::optional<Editor3dContentInteractionsWatcherConfig> contentInteractionsWatcherConfig;
    };

    // Give the parent first when the getter looks above the view.
    explicit AnnotationEditorCommonUi(Setup setup, QWidget *parent = nullptr);

    [[nodiscard]] EditorCubit &editorCubit() const { return *m_editor; }
    [[nodiscard]] const std::vector<EditorCubitListenerPtr> &listeners() const
    {
        return m_listeners;
    }
    [[nodiscard]] const std::optional<Editor3dContentInteractionsWatcherConfig> &
    contentInteractionsWatcherConfig() const
    {
        return m_contentInteractionsWatcherConfig;
    }

private:
    EditorCubit *m_editor;
    std::vector<EditorCubitListenerPtr> m_listeners;
    std::optional<Editor3dContentInteractionsWatcherConfig> m_contentInteractionsWatcherConfig;
};

} // namespace annotation_editor
