#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"

#include "kestrum_core/time/clock.h"

namespace halvane::sequences {

Top2DViewController::Top2DViewController(kestrum::core::Clock &clock,
                                         std::function<void()> applyPerspective, QObject *parent)
    : Cubit(Top2DViewControllerState{}, parent), m_clock(clock),
      m_applyPerspective(std::move(applyPerspective))
{}

Top2DViewController::~Top2DViewController() = default;

void Top2DViewController::enableTop2DViewMode()
{
    if (state().enabled)
        return;
    emit(Top2DViewControllerState{true});
    setTopDownModeIn3dView();
}

void Top2DViewController::disableTop2DViewMode()
{
    if (!state().enabled)
        return;
    if (m_applyPerspective)
        m_applyPerspective();
    emit(Top2DViewControllerState{false});
}

void Top2DViewController::onSceneInitialized(std::function<void()> applyTopDown)
{
    m_applyTopDown = std::move(applyTopDown);
    m_sceneSettleTimer = m_clock.createTimer();
    connect(m_sceneSettleTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
        if (state().enabled && !isClosed())
            setTopDownModeIn3dView();
    });
    m_sceneSettleTimer->start(std::chrono::milliseconds(kSceneSettleMs), true);
}

void Top2DViewController::setTopDownModeIn3dView()
{
    if (m_applyTopDown)
        m_applyTopDown();
}

} // namespace halvane::sequences
