#include "halvane/datasets/sequences/view/listeners/sequence_cuboid_focus.h"

#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>

#include <QMetaObject>

namespace halvane::sequences {

SequenceCuboidFocus::SequenceCuboidFocus(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{}

SequenceCuboidFocus::~SequenceCuboidFocus()
{
    if (m_controller)
        m_controller->dispose();
}

void SequenceCuboidFocus::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // After the current frame is drawn: the scheduled call dies with this object.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            try {
                recompute();
            } catch (...) {
                reportSequenceListenerError(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

void SequenceCuboidFocus::recompute()
{
    auto *layout = m_inputs.layout ? m_inputs.layout() : nullptr;
    if (!layout)
        return;
    ++m_recomputations;
    if (!m_controller || m_controllerLayout != layout) {
        if (m_controller)
            m_controller->dispose();
        m_controller = std::make_unique<CuboidCameraFocusController>(*layout);
        m_controllerLayout = layout;
    }
    if (!m_inputs.frameSelection)
        return;
    const auto &frame = m_inputs.frameSelection->state().selectedFrameState.frame();
    if (!frame)
        return;
    const auto selected = m_inputs.selectedCuboid ? m_inputs.selectedCuboid()
                                                  : std::optional<SequenceSelectedCuboid>();
    const std::optional<QUuid> trackingUid =
        selected ? std::optional<QUuid>(selected->trackingUid) : std::nullopt;
    if (trackingUid != m_lastTrackingUid) {
        m_lastTrackingUid = trackingUid;
        if (trackingUid && m_inputs.focusEnabled)
            m_inputs.focusEnabled->resetToEnabled();
    }
    const bool enabled = !m_inputs.focusEnabled || m_inputs.focusEnabled->state().enabled;
    m_controller->onSelectionOrFrameChanged(
        frame->data.cameraImages, selected ? selected->cornersInSelectedFrame : std::nullopt,
        enabled, selected.has_value());
}

} // namespace halvane::sequences
