#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include <algorithm>
#include <cmath>

namespace halvane {

RightPanelCubit::RightPanelCubit(bool initiallyOpened, double initialWidth, double maxWidth,
                                 double minWidth, QObject *parent)
    : Cubit(RightPanelCubitState{!initiallyOpened, initialWidth}, parent), m_maxWidth(maxWidth)
      // Limits that cross (a frame narrower than its own minimum share) must not break the
      // clamp; the minimum then gives way.
      ,
      m_minWidth(std::min(minWidth, maxWidth))
{}

RightPanelCubit *RightPanelCubit::withLimitsFromConstraints(double maxConstraintWidth,
                                                            bool initiallyOpened,
                                                            double initialWidth, QObject *parent)
{
    return new RightPanelCubit(initiallyOpened, initialWidth,
                               kMaxWidthFraction * maxConstraintWidth,
                               kMinWidthFraction * maxConstraintWidth, parent);
}

void RightPanelCubit::onOpened()
{
    emit(state().copyWith(false));
}

void RightPanelCubit::onClosed()
{
    emit(state().copyWith(true));
}

void RightPanelCubit::toggle()
{
    emit(state().copyWith(!state().isClosed));
}

void RightPanelCubit::onChangeWidth(double delta)
{
    if (!std::isfinite(delta))
        return;
    emit(state().copyWith(std::nullopt,
                          std::clamp(state().panelWidth + delta, m_minWidth, m_maxWidth)));
}

} // namespace halvane
