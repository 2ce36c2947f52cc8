#include "halvane/shell/route_page_frame_bloc.h"

namespace halvane {

RoutePageFrameBloc::RoutePageFrameBloc(QObject *parent) : Bloc(RoutePageFrameState{}, parent)
{
    on<RoutePageFrameUpdateConfig>([](const RoutePageFrameUpdateConfig &event,
                                      kestrum::core::Emitter<RoutePageFrameState> emit) {
        emit(RoutePageFrameState{event.config});
    });
}

} // namespace halvane
