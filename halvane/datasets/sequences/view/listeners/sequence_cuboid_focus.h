#pragma once

#include "halvane/datasets/sequences/utils/cuboid_camera_focus_controller.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
class MultiWindowLayoutControllerCubit;
} // namespace kestrum::common

namespace halvane::sequences {

class CuboidCameraFocusEnabledCubit;

// The cuboid the editor has selected: its tracking uid and, when it has a box in the selected
// frame, that box's corners.
struct SequenceSelectedCuboid
{
    QUuid trackingUid;
    std::optional<CuboidWorldCorners> cornersInSelectedFrame;
};

// Narrows the camera windows to the cameras that see the selected cuboid. A recomputation is
// scheduled after the current frame is drawn (one queued call however often it is asked for
// before), and runs only while the viewer lives: it makes the focus controller for the current
// window layout (anew when the layout changed), and with a selected frame tells it the frame's
// cameras, the cuboid, the focus switch and whether a cuboid is selected. A newly selected
// cuboid switches focus back on.
class SequenceCuboidFocus final : public QObject
{
public:
    struct Inputs
    {
        std::function<kestrum::common::MultiWindowLayoutControllerCubit *()> layout;
        kestrum::common::FrameSelectionAndVisibilityControllerCubit *frameSelection = nullptr;
        CuboidCameraFocusEnabledCubit *focusEnabled = nullptr;
        // The editor's selected cuboid; none while no cuboid is selected.
        std::function<std::optional<SequenceSelectedCuboid>()> selectedCuboid;
    };

    explicit SequenceCuboidFocus(Inputs inputs, QObject *parent = nullptr);
    ~SequenceCuboidFocus() override;

    void schedule();
    // The recomputation itself, as the scheduled call runs it.
    void recompute();

    [[nodiscard]] CuboidCameraFocusController *controller() const { return m_controller.get(); }
    [[nodiscard]] int recomputations() const { return m_recomputations; }

private:
    Inputs m_inputs;
    std::unique_ptr<CuboidCameraFocusController> m_controller;
    QPointer<kestrum::common::MultiWindowLayoutControllerCubit> m_controllerLayout;
    std::optional<QUuid> m_lastTrackingUid;
    bool m_scheduled = false;
    int m_recomputations = 0;
};

} // namespace halvane::sequences
