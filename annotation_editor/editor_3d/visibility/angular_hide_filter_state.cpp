#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace annotation_editor {

std::array<double, 4> AngularHideFilterState::toShaderUniform() const
{
    const double center = centerAngleDeg * std::numbers::pi / 180;
    const double opening = std::clamp(openingAngleDeg, 0.0, 360.0) * std::numbers::pi / 180;
    return {std::cos(center), std::sin(center), std::cos(opening / 2), enabled ? 1.0 : 0.0};
}

} // namespace annotation_editor
