#include "annotation_editor/common/annotation_editor_common_ui.h"

#include "annotation_editor/editor/editor_cubit.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QPointer>
#include <QVBoxLayout>

namespace annotation_editor {

AnnotationEditorCommonUi::AnnotationEditorCommonUi(Setup setup, QWidget *parent)
    : QWidget(parent), m_editor(&setup.editorCubitGetter(*this)),
      m_contentInteractionsWatcherConfig(std::move(setup.contentInteractionsWatcherConfig))
{
    kestrum::common::provideToTree<EditorCubit>(*this, m_editor);
    if (m_contentInteractionsWatcherConfig)
        kestrum::common::provideToTree<Editor3dContentInteractionsWatcherConfig>(
            *this, &*m_contentInteractionsWatcherConfig);

    if (setup.editorCubitListeners)
        m_listeners = std::move(*setup.editorCubitListeners);
    else
        m_listeners.push_back(CallbackBasedEditorCubitListener::noOp());
    for (const EditorCubitListenerPtr &listener : m_listeners)
        attachEditorCubitListener(*m_editor, *this, listener);

    QPointer<AnnotationEditorCommonUi> self(this);
    auto onHandleDeselectionDetected = [self] {
        if (!self)
            return;
        if (EditorCubit *editor = kestrum::common::findProvided<EditorCubit>(self.data()))
            editor->onHandlesDeselectionRequested();
    };
    QWidget *canvas = setup.canvasBuilder(*this);
    QWidget *chrome = setup.nonCanvasViewBuilder(*this, onHandleDeselectionDetected, canvas);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chrome);
}

} // namespace annotation_editor
