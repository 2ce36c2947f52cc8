#include "annotation_editor/lidar/utils/heading_gizmo.h"

#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "scene/core/buffer_geometry.h"
#include "scene/materials/shader_material.h"

#include <algorithm>
#include <array>

namespace annotation_editor {

namespace {

const char *const kHeadingGizmoVertexShader = R"(
uniform float targetNdc;
uniform float maxWorldUnit;
void main() {
    vec4 originView = modelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0);
    float w = (projectionMatrix * originView).w;
    float worldUnit = min(targetNdc * max(w, 0.0) / projectionMatrix[1][1], maxWorldUnit);
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position * worldUnit, 1.0);
}
)";

const char *const kHeadingGizmoFragmentShader = R"(
uniform vec4 color;
void main() {
    gl_FragColor = vec4(color.rgb, 1.0);
}
)";

} // namespace

std::shared_ptr<scene::BufferGeometry> makeHeadingGizmoGeometry()
{
    const std::array<scene::Vec3, 8> points{scene::Vec3(0, -0.5f, 0), scene::Vec3(0, 0.5f, 0),
                                            scene::Vec3(0, 0, 0),     scene::Vec3(1, 0, 0),
                                            scene::Vec3(1, 0, 0),     scene::Vec3(0.72f, 0.2f, 0),
                                            scene::Vec3(1, 0, 0),     scene::Vec3(0.72f, -0.2f, 0)};
    return makeLineGeometry(points);
}

std::shared_ptr<scene::ShaderMaterial> makeHeadingGizmoMaterial(const scene::Color &color)
{
    auto material = std::make_shared<scene::ShaderMaterial>();
    material->vertexShader = kHeadingGizmoVertexShader;
    material->fragmentShader = kHeadingGizmoFragmentShader;
    material->uniforms["targetNdc"] = kHeadingGizmoTargetNdc;
    material->uniforms["maxWorldUnit"] = kHeadingGizmoMaxWorldUnit;
    material->uniforms["color"] = color;
    material->transparent = true;
    material->depthTest = false;
    material->depthWrite = false;
    return material;
}

float headingGizmoWorldUnit(const scene::Mat4 &projection, const scene::Mat4 &modelView,
                            float targetNdc, float maxWorldUnit)
{
    const scene::Vec4 originView = modelView * scene::Vec4(0, 0, 0, 1);
    const float w = (projection * originView).w();
    return std::min(targetNdc * std::max(w, 0.0f) / projection(1, 1), maxWorldUnit);
}

} // namespace annotation_editor
