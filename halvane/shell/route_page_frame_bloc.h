#pragma once

#include "halvane/shell/route_page_frame_config.h"

#include "kestrum_core/state/bloc.h"

#include <variant>

namespace halvane {

struct RoutePageFrameUpdateConfig
{
    RoutePageFrameConfig config;
};

using RoutePageFrameEvent = std::variant<RoutePageFrameUpdateConfig>;

struct RoutePageFrameState
{
    RoutePageFrameConfig config;
    bool operator==(const RoutePageFrameState &) const = default;
};

// A page's frame configuration. The page that creates it owns and closes it; the frame shows
// the configuration of the bloc bound last.
class RoutePageFrameBloc final
    : public kestrum::core::Bloc<RoutePageFrameEvent, RoutePageFrameState>
{
    Q_OBJECT
public:
    explicit RoutePageFrameBloc(QObject *parent = nullptr);
};

} // namespace halvane
