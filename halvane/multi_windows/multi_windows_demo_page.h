#pragma once

#include "halvane/frame/add_window_target.h"
#include "halvane/shell/route_page_content.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include <memory>

namespace kestrum::common {
class DebugCubit;
class MultiWindowView;
} // namespace kestrum::common

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane {

// Takes the add-window menu's windows into a layout controller.
class MultiWindowAddWindowTarget final : public frame::AddWindowTarget
{
public:
    explicit MultiWindowAddWindowTarget(
        kestrum::common::MultiWindowLayoutControllerCubit &controller)
        : m_controller(controller)
    {}
    void addWindow(frame::AddedWindowDefinition window) override;

private:
    kestrum::common::MultiWindowLayoutControllerCubit &m_controller;
};

// The multi-window demo page: coloured sample windows to try dragging, resizing, minimizing,
// full screen and adding windows. Window 1's title alternates between 1 and 17 every 500 ms
// (its content is replaced while its counter and place stay) until it is first dragged.
class MultiWindowsDemoPageState final : public RoutePageContentState
{
    Q_OBJECT

public:
    MultiWindowsDemoPageState(RoutePathPtr path, kestrum::core::Clock &clock,
                              const kestrum::common::DebugCubit *debug);
    ~MultiWindowsDemoPageState() override;

    [[nodiscard]] kestrum::common::MultiWindowLayoutControllerCubit &controller() const
    {
        return *m_controller;
    }
    [[nodiscard]] kestrum::common::MultiWindowView *view() const { return m_view; }
    [[nodiscard]] bool alternates() const { return m_liveDefinition != nullptr; }

protected:
    [[nodiscard]] RoutePageFrameConfig initialPageFrameConfig() const override
    {
        return m_frameConfig;
    }

private:
    void tick();

    kestrum::common::MultiWindowTreeNodePtr m_initialTree;
    kestrum::common::MultiWindowLayoutControllerCubit *m_controller = nullptr;
    kestrum::common::MultiWindowView *m_view = nullptr;
    kestrum::common::MultiWindowElementDefinitionPtr m_liveDefinition;
    std::shared_ptr<int> m_liveCounter;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
    int m_ticks = 0;
    std::unique_ptr<MultiWindowAddWindowTarget> m_addTarget;
    RoutePageFrameConfig m_frameConfig;
};

// The page maker of the "windows_demo" route.
class MultiWindowsDemoPageContent final : public RoutePageContent
{
public:
    MultiWindowsDemoPageContent(RoutePathPtr path, kestrum::core::Clock &clock,
                                const kestrum::common::DebugCubit *debug);
    [[nodiscard]] RoutePageContentState *createState() const override;

private:
    kestrum::core::Clock &m_clock;
    const kestrum::common::DebugCubit *m_debug;
};

} // namespace halvane
