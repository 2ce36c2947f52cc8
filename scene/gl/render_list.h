#pragma once

#include "scene/math/color.h"
#include "scene/math/frustum.h"

#include <vector>

namespace scene {

class BufferGeometry;
class Camera;
class Material;
class Object3D;
class Renderable;
class Scene;

// One object to draw with its sort keys.
struct RenderItem
{
    const Renderable *object = nullptr;
    BufferGeometry *geometry = nullptr;
    Material *material = nullptr;
    // Device depth of the object's bounds centre (smaller is nearer).
    float depth = 0.0f;
    int renderOrder = 0;
    std::uint64_t id = 0;
};

struct DirectionalLightInfo
{
    Vec3 directionToLight;
    Color color;
};

// The visible, drawable objects of a scene for one camera, in drawing order: opaque ones by
// render order, material and front to back; transparent ones by render order and back to
// front. Visibility: an invisible object hides its subtree; an object draws when its layers
// meet the camera's, its material is visible and (when frustumCulled) its bounds meet the
// view. No GL: the renderer draws what this collects. Vectors are reused between frames.
class RenderList final
{
public:
    // World matrices must be current.
    void build(Object3D &root, const Camera &camera);

    [[nodiscard]] const std::vector<RenderItem> &opaque() const { return m_opaque; }
    [[nodiscard]] const std::vector<RenderItem> &transparent() const { return m_transparent; }
    [[nodiscard]] const Color &ambientLight() const { return m_ambient; }
    [[nodiscard]] const std::vector<DirectionalLightInfo> &directionalLights() const
    {
        return m_directional;
    }

private:
    void visit(Object3D &object, const Camera &camera);

    Mat4 m_worldToClip;
    Frustum m_frustum;
    std::vector<RenderItem> m_opaque;
    std::vector<RenderItem> m_transparent;
    Color m_ambient{0, 0, 0, 1};
    std::vector<DirectionalLightInfo> m_directional;
};

} // namespace scene
