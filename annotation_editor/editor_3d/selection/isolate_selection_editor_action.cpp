#include "annotation_editor/editor_3d/selection/isolate_selection_editor_action.h"

#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QWidget>

namespace annotation_editor {

bool isolateSelectionAvailable(const EditorCubitState &state)
{
    return dynamic_cast<const LidarSegmentationToolStateKind *>(
               state.activeFigureToolState.get()) != nullptr;
}

IsolateSelectionEditorActionCubit::IsolateSelectionEditorActionCubit(QObject *parent)
    : EditorActionCubit(IsolateSelectionEditorActionState{}, &isolateSelectionAvailable, parent)
{}

QCoro::Task<void> IsolateSelectionEditorActionCubit::onTriggered()
{
    auto next = state();
    next.isolateSelection = !next.isolateSelection;
    emit(std::move(next));
    co_return;
}

IsolateSelectionEditorActionCubitProvider::IsolateSelectionEditorActionCubitProvider(
    QWidget &host, std::function<void(bool)> onIsolateSelectionChanged)
    : QObject(&host), m_cubit(std::make_unique<IsolateSelectionEditorActionCubit>()),
      m_onIsolateSelectionChanged(std::move(onIsolateSelectionChanged)),
      m_lastIsolateSelection(m_cubit->state().isolateSelection)
{
    kestrum::common::provideToTree<IsolateSelectionEditorActionCubit>(host, m_cubit.get());
    m_cubit->listen(this, [this](const IsolateSelectionEditorActionState &state) {
        if (state.isolateSelection == m_lastIsolateSelection)
            return;
        m_lastIsolateSelection = state.isolateSelection;
        if (m_onIsolateSelectionChanged)
            m_onIsolateSelectionChanged(state.isolateSelection);
    });
}

IsolateSelectionEditorActionCubitProvider::~IsolateSelectionEditorActionCubitProvider()
{
    m_cubit->close();
}

} // namespace annotation_editor
