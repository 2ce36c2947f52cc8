#pragma once

#include <annotation_editor/editor/editor_cubit_listener.h>

#include <vector>

class QWidget;

namespace halvane::sequences {

class SequenceEditorHolderHooks;
class SequenceViewerState;
class UpdatedFrameKeysCubit;

// The editor listeners the viewer gives its segmentation editor screen: the viewer's
// current-figures tracking listener (the Save reads the figures it keeps) and a listener that
// passes the frames the lasso segmentation tool touched to the updated-frame-keys holder
// provided above the screen.
[[nodiscard]] std::vector<annotation_editor::EditorCubitListenerPtr>
sequenceSegmentationEditorListeners(const SequenceViewerState &state);

// Tells the viewer's active-editor change notifier whenever the hooks record or clear a
// cuboid editor; nothing when the viewer has no notifier.
void notifySequenceActiveEditorChanges(SequenceEditorHolderHooks &hooks,
                                       const SequenceViewerState &state);

// Provides the viewer's updated-frame-keys holder to the editor listeners below `viewer`; once
// the holder is released the listeners find none (and report it) rather than a dangling one.
void provideSequenceUpdatedFrameKeys(QWidget &viewer, UpdatedFrameKeysCubit *holder);

} // namespace halvane::sequences
