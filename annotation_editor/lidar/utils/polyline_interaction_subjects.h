#pragma once

#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

#include <functional>

namespace annotation_editor {

// Where a polyline manager publishes the scene objects open to pointer interaction (the
// viewer's content interactions holder). isOpen, when set, tells whether the receiver still
// takes lists; an empty sink takes nothing.
struct PolylineInteractionSubjectsSink
{
    std::function<void(const SceneObjects &)> replace;
    std::function<bool()> isOpen;

    [[nodiscard]] bool accepts() const { return replace && (!isOpen || isOpen()); }
};

} // namespace annotation_editor
