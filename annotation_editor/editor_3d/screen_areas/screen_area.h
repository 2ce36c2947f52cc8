#pragma once

#include "scene/math/scene_math.h"

namespace annotation_editor {

// An outline drawn on the screen, in the primary viewport's pixels (origin at the viewport's
// top-left corner, y down). Selection tools ask it which projected points it holds.
class ScreenArea
{
public:
    virtual ~ScreenArea() = default;

    // Whether x and y of the vector lie inside; z is ignored.
    [[nodiscard]] virtual bool containsPoint(const scene::Vec3 &point) const = 0;
    [[nodiscard]] bool containsXY(double x, double y) const;
};

} // namespace annotation_editor
