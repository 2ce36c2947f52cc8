#include "annotation_editor/editor_3d/screen_areas/screen_area.h"

namespace annotation_editor {

bool ScreenArea::containsXY(double x, double y) const
{
    return containsPoint(scene::Vec3(float(x), float(y), 0.0f));
}

} // namespace annotation_editor
