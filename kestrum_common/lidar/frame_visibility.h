#pragma once

#include <QString>

namespace kestrum::common {

// What a frame of the sequence on screen is: not loaded yet, drawn, or suppressed.
enum class FrameVisibility { frameNotLoaded, visible, hidden };

// The timeline's view of the navigation strategy (0 reset-others, 1 relative, 2 absolute).
enum class FrameNavigationStrategyType { reset, relative, absolute };

// The timeline's mirror of FrameVisibility.
enum class FrameVisibilityState { visible, hidden, notLoaded };

[[nodiscard]] FrameVisibilityState toFrameVisibilityState(FrameVisibility visibility);
// "FrameNavigationStrategyType.reset" and so on.
[[nodiscard]] QString toString(FrameNavigationStrategyType type);
// "FrameVisibilityState.visible" and so on.
[[nodiscard]] QString toString(FrameVisibilityState state);

} // namespace kestrum::common
