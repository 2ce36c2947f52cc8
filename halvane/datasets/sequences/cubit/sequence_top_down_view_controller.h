#pragma once

#include "kestrum_core/state/cubit.h"

#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane::sequences {

struct Top2DViewControllerState
{
    bool enabled = false;
    bool operator==(const Top2DViewControllerState &) const = default;
};

// The top-down 2D view of the sequence viewer's 3D scene. The top-down projection needs the
// scene's active camera, so it is applied only once a scene reported that it is ready.
class Top2DViewController final : public kestrum::core::Cubit<Top2DViewControllerState>
{
public:
    static constexpr int kSceneSettleMs = 300;

    // applyPerspective switches the viewer's 3D controller back to the perspective projection.
    Top2DViewController(kestrum::core::Clock &clock, std::function<void()> applyPerspective,
                        QObject *parent = nullptr);
    ~Top2DViewController() override;

    void enableTop2DViewMode();
    void disableTop2DViewMode();
    // The scene exists: applyTopDown switches the 3D controller to the top-down orthographic
    // projection made from the scene's active camera and point cloud. It is applied 300 ms
    // later when the view is then enabled, and on every later enabling.
    void onSceneInitialized(std::function<void()> applyTopDown);

private:
    void setTopDownModeIn3dView();

    kestrum::core::Clock &m_clock;
    std::function<void()> m_applyPerspective;
    std::function<void()> m_applyTopDown;
    std::unique_ptr<kestrum::core::ClockTimer> m_sceneSettleTimer;
};

} // namespace halvane::sequences
