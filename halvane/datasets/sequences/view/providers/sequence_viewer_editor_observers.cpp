#include "halvane/datasets/sequences/view/providers/sequence_viewer_editor_observers.h"

#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor/active_editor_cubit_changes_notifier.h>
#include <kestrum_common/utils/tree_provider.h>

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace halvane::sequences {

namespace {

// The viewer's updated-frame-keys holder as the lasso tool's frame listener reaches it.
class SequenceUpdatedFrameKeysReceiver final : public QObject,
                                               public annotation_editor::UpdatedFrameKeysReceiver
{
public:
    SequenceUpdatedFrameKeysReceiver(UpdatedFrameKeysCubit *holder, QObject *parent)
        : QObject(parent), m_holder(holder)
    {}

    void updateFrameKeys(const std::vector<kestrum::common::LidarFrameKey> &keys) override
    {
        if (!m_holder || m_holder->isClosed())
            throw std::logic_error("The sequence viewer's updated frame keys are released");
        m_holder->updateFrameKeys(keys);
    }

private:
    QPointer<UpdatedFrameKeysCubit> m_holder;
};

} // namespace

std::vector<annotation_editor::EditorCubitListenerPtr>
sequenceSegmentationEditorListeners(const SequenceViewerState &state)
{
    std::vector<annotation_editor::EditorCubitListenerPtr> listeners;
    if (auto figures =
            sequenceViewerSharedPart<annotation_editor::CurrentFiguresTrackingEditorCubitListener>(
                state.currentFiguresListener))
        listeners.push_back(std::move(figures));
    listeners.push_back(std::make_shared<annotation_editor::UpdatedFrameKeysListener>());
    return listeners;
}

void notifySequenceActiveEditorChanges(SequenceEditorHolderHooks &hooks,
                                       const SequenceViewerState &state)
{
    auto *notifier = qobject_cast<annotation_editor::ActiveEditorCubitChangesNotifier *>(
        state.activeEditorCubitChangesNotifier.get());
    if (!notifier)
        return;
    QObject::connect(&hooks, &SequenceEditorHolderHooks::activeEditorChanged, notifier,
                     &annotation_editor::ActiveEditorCubitChangesNotifier::notifyListeners);
}

void provideSequenceUpdatedFrameKeys(QWidget &viewer, UpdatedFrameKeysCubit *holder)
{
    if (!holder)
        return;
    kestrum::common::provideToTree<annotation_editor::UpdatedFrameKeysReceiver>(
        viewer, new SequenceUpdatedFrameKeysReceiver(holder, &viewer));
}

} // namespace halvane::sequences
