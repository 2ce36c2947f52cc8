#include "annotation_editor/editor/editor_cubit_listener.h"

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"

#include "kestrum_common/utils/tree_provider.h"

#include <QPointer>

namespace annotation_editor {
namespace {

const LassoSegmentationEditingStateKind *lassoEditingState(const EditorCubitState &state)
{
    return dynamic_cast<const LassoSegmentationEditingStateKind *>(
        state.activeFigureToolState.get());
}

} // namespace

bool EditorCubitListener::listenWhen(const EditorCubitState &, const EditorCubitState &) const
{
    return true;
}

CallbackBasedEditorCubitListener::CallbackBasedEditorCubitListener(Listen listenCallback,
                                                                   ListenWhen listenWhenCallback)
    : m_listenCallback(std::move(listenCallback)),
      m_listenWhenCallback(std::move(listenWhenCallback))
{}

std::shared_ptr<CallbackBasedEditorCubitListener> CallbackBasedEditorCubitListener::noOp()
{
    return std::make_shared<CallbackBasedEditorCubitListener>(
        [](QObject &, const EditorCubitState &) {});
}

bool CallbackBasedEditorCubitListener::listenWhen(const EditorCubitState &previous,
                                                  const EditorCubitState &next) const
{
    return m_listenWhenCallback ? m_listenWhenCallback(previous, next) : true;
}

void CallbackBasedEditorCubitListener::listen(QObject &context, const EditorCubitState &state)
{
    if (m_listenCallback)
        m_listenCallback(context, state);
}

CurrentFiguresTrackingEditorCubitListener::CurrentFiguresTrackingEditorCubitListener(
    std::shared_ptr<EditorReportSink> reports)
    : m_reports(reports ? std::move(reports) : telemetryReportSink())
{}

void CurrentFiguresTrackingEditorCubitListener::listen(QObject &, const EditorCubitState &state)
{
    std::vector<FigurePtr> figures(state.figures.begin(), state.figures.end());
    const bool fromActiveTool = state.activeFigureToolState && state.activeFigureToolState->figure;
    if (fromActiveTool)
        figures.push_back(state.activeFigureToolState->figure);
    m_currentFigures = std::move(figures);
    m_reports->trace(QStringLiteral("FIGURES WATCHER: listen called - figures=%1 fromState=%2 "
                                    "fromActiveTool=%3")
                         .arg(m_currentFigures.size())
                         .arg(state.figures.size())
                         .arg(fromActiveTool ? QStringLiteral("true") : QStringLiteral("false")));
}

UpdatedFrameKeysListener::UpdatedFrameKeysListener()
    : CallbackBasedEditorCubitListener(
          [](QObject &context, const EditorCubitState &state) {
              const auto *lasso = lassoEditingState(state);
              if (!lasso)
                  return;
              const auto keys = lasso->touchedFrameKeys();
              if (!keys)
                  return;
              kestrum::common::requireProvided<UpdatedFrameKeysReceiver>(&context).updateFrameKeys(
                  *keys);
          },
          [](const EditorCubitState &previous, const EditorCubitState &next) {
              return lassoEditingState(next) &&
                     !(next.activeFigureToolState == previous.activeFigureToolState);
          })
{}

void attachEditorCubitListener(EditorCubit &editor, QObject &context,
                               EditorCubitListenerPtr listener)
{
    auto previous = std::make_shared<EditorCubitState>(editor.state());
    editor.listen(&context,
                  [editorGuard = QPointer<EditorCubit>(&editor), &context,
                   listener = std::move(listener), previous](const EditorCubitState &next) {
                      try {
                          const bool wanted = listener->listenWhen(*previous, next);
                          *previous = next;
                          if (wanted)
                              listener->listen(context, next);
                      } catch (...) {
                          *previous = next;
                          EditorReportSink &reports =
                              editorGuard ? editorGuard->reports() : *telemetryReportSink();
                          reports.reportException(std::current_exception());
                      }
                  });
}

} // namespace annotation_editor
