#pragma once

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_cubit_lifecycle_callbacks.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <exception>
#include <memory>

namespace annotation_editor {

// Releases a lidar screen's editor in the one order the screens keep: the hide-points tool
// first, then the owner hears of the editor (nullptr when none was created; a throwing owner
// is reported, never propagated out of a destructor), then the editor closes.
template <typename Editor>
void releaseLidarScreenEditor(NonFigureToolCubit *hidePoints,
                              const EditorCubitLifecycleCallbacks<Editor> &callbacks,
                              const std::unique_ptr<Editor> &editor)
{
    if (hidePoints != nullptr)
        hidePoints->close();
    try {
        callbacks.disposed(editor.get());
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
    }
    if (editor)
        editor->close();
}

} // namespace annotation_editor
