#include "kestrum_common/lidar/frame_visibility.h"

namespace kestrum::common {

FrameVisibilityState toFrameVisibilityState(FrameVisibility visibility)
{
    switch (visibility) {
    case FrameVisibility::visible:
        return FrameVisibilityState::visible;
    case FrameVisibility::hidden:
        return FrameVisibilityState::hidden;
    case FrameVisibility::frameNotLoaded:
        return FrameVisibilityState::notLoaded;
    }
    return FrameVisibilityState::notLoaded;
}

QString toString(FrameNavigationStrategyType type)
{
    switch (type) {
    case FrameNavigationStrategyType::reset:
        return QStringLiteral("FrameNavigationStrategyType.reset");
    case FrameNavigationStrategyType::relative:
        return QStringLiteral("FrameNavigationStrategyType.relative");
    case FrameNavigationStrategyType::absolute:
        return QStringLiteral("FrameNavigationStrategyType.absolute");
    }
    return QStringLiteral("FrameNavigationStrategyType.%1").arg(static_cast<int>(type));
}

QString toString(FrameVisibilityState state)
{
    switch (state) {
    case FrameVisibilityState::visible:
        return QStringLiteral("FrameVisibilityState.visible");
    case FrameVisibilityState::hidden:
        return QStringLiteral("FrameVisibilityState.hidden");
    case FrameVisibilityState::notLoaded:
        return QStringLiteral("FrameVisibilityState.notLoaded");
    }
    return QStringLiteral("FrameVisibilityState.%1").arg(static_cast<int>(state));
}

} // namespace kestrum::common
