#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"

#include "scene/core/object3d.h"
#include "scene/core/raycaster.h"

namespace annotation_editor {

std::optional<CuboidRaycastInfo>
cuboidRaycastInfoFromIntersection(const scene::Intersection &intersection)
{
    const auto *subject = dynamic_cast<const CuboidInteractionSubject *>(intersection.object);
    if (!subject)
        return std::nullopt;
    return subject->cuboidRaycastInfo(intersection);
}

} // namespace annotation_editor
