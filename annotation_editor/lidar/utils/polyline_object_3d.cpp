#include "annotation_editor/lidar/utils/polyline_object_3d.h"

#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"

#include <Eigen/Geometry>

#include <cmath>
#include <numbers>

namespace annotation_editor {

namespace {

using kestrum::common::AnnotationColorMode;

constexpr double kPolylineSettingsEpsilon = 1e-4;
constexpr float kVertexDiscSize = 0.2f;

// Constant on-screen half size (targetNdc of the viewport height) until the world half size
// would pass maxWorldHalf; then a fixed world size that shrinks with distance.
constexpr char kVertexDiscVertexShader[] = R"(
uniform float targetNdc;
uniform float maxWorldHalf;
uniform float baseHalf;
attribute vec3 pointPosition;
attribute vec3 color;
varying vec2 vDiscUv;
varying vec3 vDiscColor;
void main() {
    vec4 viewCentre = modelViewMatrix * vec4(pointPosition, 1.0);
    vec4 clipCentre = projectionMatrix * viewCentre;
    float clipW = max(clipCentre.w, 0.0);
    float halfSize = min(targetNdc * clipW / projectionMatrix[1][1], maxWorldHalf);
    viewCentre.xy += position.xy / baseHalf * halfSize;
    gl_Position = projectionMatrix * viewCentre;
    vDiscUv = uv;
    vDiscColor = color;
}
)";

constexpr char kVertexDiscFragmentShader[] = R"(
varying vec2 vDiscUv;
varying vec3 vDiscColor;
void main() {
    float d = distance(vDiscUv, vec2(0.5));
    if (d > 0.5)
        discard;
    gl_FragColor = vec4(d > 0.42 ? vec3(1.0) : vDiscColor, 1.0);
}
)";

scene::Color polylineColorFromQColor(const QColor &color)
{
    return scene::Color::fromHex(static_cast<std::uint32_t>(color.rgb()) & 0xFFFFFFu);
}

std::shared_ptr<scene::BufferAttribute> polylineIndexFrom(const std::vector<std::int64_t> &indices)
{
    std::vector<std::uint32_t> narrowed;
    narrowed.reserve(indices.size());
    for (const auto index : indices)
        narrowed.push_back(static_cast<std::uint32_t>(index));
    return scene::BufferAttribute::makeIndex(narrowed);
}

void setPolylineMaterialColor(scene::Material &material, const scene::Color &color)
{
    if (material.kind() == scene::MaterialKind::LineBasic)
        static_cast<scene::LineBasicMaterial &>(material).color = color;
    else if (material.kind() == scene::MaterialKind::MeshBasic)
        static_cast<scene::MeshBasicMaterial &>(material).color = color;
}

std::shared_ptr<scene::MeshBasicMaterial> polylineSurfaceMaterial(const scene::Color &color,
                                                                  double opacity)
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = color;
    material->transparent = true;
    material->opacity = static_cast<float>(opacity);
    material->side = scene::Side::Double;
    material->depthWrite = false;
    return material;
}

} // namespace

void applyPolylineStencilWrite(scene::Material &material, bool on)
{
    material.stencilWrite = true;
    material.stencilRef = 1;
    material.stencilFunc = scene::CompareFunction::Always;
    const auto operation = on ? scene::StencilOperation::Replace : scene::StencilOperation::Keep;
    material.stencilFail = operation;
    material.stencilZFail = operation;
    material.stencilZPass = operation;
    material.markChanged();
}

PolylineObject3d::PolylineObject3d(std::shared_ptr<const PointCloudPolylineFigure> figure,
                                   const PointCloudPolylineRenderingSettingsCubitState &settings,
                                   bool showPoints, Options options)
    : m_figure(std::move(figure)), m_settings(settings), m_colorMode(options.colorMode),
      m_serverColorLookup(std::move(options.serverColorLookup)),
      m_highlightedPoints(std::move(options.highlightedPoints)),
      m_opacityOverride(options.opacityOverride)
{
    const auto &points = m_figure->polyline().points();
    const auto &selected = m_figure->data().selectedPoint;
    std::vector<float> positions;
    positions.reserve(points.size() * 3);
    std::vector<float> colors;
    if (showPoints)
        colors.reserve(points.size() * 3);
    for (const auto &point : points) {
        positions.push_back(static_cast<float>(point.x()));
        positions.push_back(static_cast<float>(point.y()));
        positions.push_back(static_cast<float>(point.z()));
        if (!showPoints)
            continue;
        std::uint32_t rgb = kPointColorDefault;
        if (m_highlightedPoints && m_highlightedPoints->contains(point.uid()))
            rgb = kPointColorHighlighted;
        else if (selected && selected->uid() == point.uid())
            rgb = kPointColorSelected;
        const auto color = scene::Color::fromHex(rgb);
        colors.insert(colors.end(), {color.r, color.g, color.b});
    }
    m_positions = scene::BufferAttribute::fromFloats(positions, 3);

    const auto color = lineColor(m_colorMode);
    createWalls(color, std::move(options.wallGeometry));
    createEdges(color);
    const auto &wall = m_settings.wallConfig;
    if (wall.closeAreaFillEnabled || wall.hidePointsUnderPolylines)
        createFill();
    if (showPoints)
        createVertexDiscs(std::move(colors));
    if (m_opacityOverride)
        applyOpacityOverride();
}

PolylineObject3d::~PolylineObject3d() = default;

QUuid PolylineObject3d::trackingUid() const
{
    return m_figure->polyline().trackingUid();
}

scene::Color PolylineObject3d::lineColor(std::optional<AnnotationColorMode> colorMode) const
{
    using kestrum::ui_kit::UIKitColorsForObjects;
    std::optional<QString> name;
    switch (colorMode.value_or(AnnotationColorMode::occlusion)) {
    case AnnotationColorMode::object:
        if (const auto &object = m_figure->polyline().object())
            name = object->objectName;
        break;
    case AnnotationColorMode::label:
        if (!m_figure->classifications().empty())
            name = m_figure->classifications().front().label.labelName;
        break;
    case AnnotationColorMode::trackingUid:
        return polylineColorFromQColor(UIKitColorsForObjects::getRandomColorUsingHash(
            m_figure->polyline().trackingUid().toString(QUuid::WithoutBraces)));
    default:
        return scene::Color::fromHex(m_figure->attributes().drawnAboveOtherFigures ? 0xFFFFFF
                                                                                   : 0xFFFF00);
    }
    if (name && m_serverColorLookup) {
        if (const auto color = m_serverColorLookup(*name))
            return polylineColorFromQColor(*color);
    }
    return polylineColorFromQColor(UIKitColorsForObjects::fromName(name));
}

void PolylineObject3d::createWalls(const scene::Color &color,
                                   std::shared_ptr<scene::BufferGeometry> geometry)
{
    if (!geometry)
        geometry = scene::makePlaneGeometry(1, 1);
    const auto &wall = m_settings.wallConfig;
    auto material = polylineSurfaceMaterial(color, wall.wallOpacity);
    if (wall.hidePointsUnderPolylines && wall.enabled)
        applyPolylineStencilWrite(*material, true);
    const auto &connections = m_figure->polyline().connections();
    const std::size_t count = connections.size() / 2;
    m_walls =
        std::make_shared<scene::InstancedMesh>(scene::makePlaneGeometry(1, 1), material, count);
    m_walls->frustumCulled = false;
    m_walls->renderOrder = kWallsRenderOrder;
    m_walls->visible = wall.enabled;
    const scene::Vec3 up(0, 0, 1);
    const auto height = static_cast<float>(wall.wallHeight);
    const scene::Quat quarterTurn(
        Eigen::AngleAxisf(std::numbers::pi_v<float> / 2, scene::Vec3::UnitY()));
    for (std::size_t i = 0; i < count; ++i) {
        const auto a = static_cast<std::size_t>(connections[2 * i]);
        const auto b = static_cast<std::size_t>(connections[2 * i + 1]);
        if (a >= m_positions->count() || b >= m_positions->count())
            continue;
        const scene::Vec3 pointA = m_positions->vec3(a);
        const scene::Vec3 pointB = m_positions->vec3(b);
        scene::Vec3 middle = (pointA + pointB) / 2;
        const scene::Quat facing(scene::lookAtRotation(pointB, middle, up));
        middle.z() += height / 2;
        m_walls->setMatrixAt(i, scene::composeMatrix(middle, facing * quarterTurn,
                                                     {(pointB - pointA).norm(), height, 1}));
    }
    m_walls->markInstancesChanged();
    add(m_walls);
}

void PolylineObject3d::createEdges(const scene::Color &color)
{
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", m_positions);
    geometry->setIndex(polylineIndexFrom(m_figure->polyline().connections()));
    auto material = std::make_shared<scene::LineBasicMaterial>();
    material->color = color;
    m_edges = std::make_shared<scene::LineSegments>(geometry, material);
    add(m_edges);
}

void PolylineObject3d::createFill()
{
    const auto &triangles = m_figure->polyline().getClosedAreaFillTriangleIndices();
    if (!triangles || triangles->empty())
        return;
    const auto &wall = m_settings.wallConfig;
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", m_positions);
    geometry->setIndex(polylineIndexFrom(*triangles));
    auto material = polylineSurfaceMaterial(lineColor(m_colorMode), wall.wallOpacity);
    if (m_opacityOverride)
        material->opacity = kPreviewOpacity;
    applyPolylineStencilWrite(*material, wall.hidePointsUnderPolylines);
    material->colorWrite = !(wall.hidePointsUnderPolylines && !wall.closeAreaFillEnabled);
    m_fill = std::make_shared<scene::Mesh>(geometry, material);
    m_fill->frustumCulled = false;
    m_fill->renderOrder = kFillRenderOrder;
    m_fill->visible = wall.closeAreaFillEnabled || wall.hidePointsUnderPolylines;
    add(m_fill);
}

void PolylineObject3d::createVertexDiscs(std::vector<float> colors)
{
    auto geometry = scene::makePlaneGeometry(kVertexDiscSize, kVertexDiscSize);
    // The discs read the same position bytes as the edges and the fill, one item per instance.
    auto centres = scene::BufferAttribute::wrap(scene::AttributeType::Float32, 3, m_positions,
                                                m_positions->bytes());
    centres->setDivisor(1);
    geometry->setAttribute("pointPosition", centres);
    auto colorAttribute = scene::BufferAttribute::fromFloats(colors, 3);
    colorAttribute->setDivisor(1);
    geometry->setAttribute("color", colorAttribute);
    auto material = std::make_shared<scene::ShaderMaterial>();
    material->vertexShader = kVertexDiscVertexShader;
    material->fragmentShader = kVertexDiscFragmentShader;
    material->side = scene::Side::Front;
    material->uniforms["targetNdc"] = 0.025f;
    material->uniforms["maxWorldHalf"] = 0.1f;
    material->uniforms["baseHalf"] = kVertexDiscSize / 2;
    m_vertexDiscs =
        std::make_shared<scene::InstancedMesh>(geometry, material, m_positions->count());
    m_vertexDiscs->frustumCulled = false;
    add(m_vertexDiscs);
}

void PolylineObject3d::applyOpacityOverride()
{
    m_edges->material->transparent = true;
    m_edges->material->opacity = kPreviewOpacity;
    m_walls->material->opacity = kPreviewOpacity;
    if (m_fill)
        m_fill->material->opacity = kPreviewOpacity;
}

void PolylineObject3d::changeColor(std::optional<AnnotationColorMode> colorMode)
{
    m_colorMode = colorMode;
    repaintLine();
}

void PolylineObject3d::setServerColorLookup(ServerColorLookup lookup)
{
    m_serverColorLookup = std::move(lookup);
    repaintLine();
}

void PolylineObject3d::repaintLine()
{
    const auto color = lineColor(m_colorMode);
    setPolylineMaterialColor(*m_walls->material, color);
    setPolylineMaterialColor(*m_edges->material, color);
    if (m_fill)
        setPolylineMaterialColor(*m_fill->material, color);
}

void PolylineObject3d::applyNewRenderingSettings(
    const PointCloudPolylineRenderingSettingsCubitState &settings)
{
    const auto &oldWall = m_settings.wallConfig;
    const auto &newWall = settings.wallConfig;
    m_walls->visible = newWall.enabled;
    m_walls->material->colorWrite = true;
    if (std::abs(oldWall.wallOpacity - newWall.wallOpacity) >= kPolylineSettingsEpsilon) {
        m_walls->material->opacity = static_cast<float>(newWall.wallOpacity);
        if (m_fill)
            m_fill->material->opacity = static_cast<float>(newWall.wallOpacity);
    }
    if (newWall.closeAreaFillEnabled || newWall.hidePointsUnderPolylines) {
        if (!m_fill) {
            const auto previous = m_settings;
            m_settings = settings;
            createFill();
            m_settings = previous;
        } else {
            m_fill->visible = true;
        }
        if (m_fill)
            m_fill->material->colorWrite = newWall.closeAreaFillEnabled;
    } else if (m_fill) {
        m_fill->visible = false;
    }
    const bool oldWallStencil = oldWall.hidePointsUnderPolylines && oldWall.enabled;
    const bool newWallStencil = newWall.hidePointsUnderPolylines && newWall.enabled;
    if (oldWallStencil != newWallStencil)
        applyPolylineStencilWrite(*m_walls->material, newWallStencil);
    if (oldWall.hidePointsUnderPolylines != newWall.hidePointsUnderPolylines && m_fill)
        applyPolylineStencilWrite(*m_fill->material, newWall.hidePointsUnderPolylines);
    if (std::abs(oldWall.wallHeight - newWall.wallHeight) >= kPolylineSettingsEpsilon)
        setWallHeight(oldWall.wallHeight, newWall.wallHeight);
    m_settings = settings;
}

void PolylineObject3d::setWallHeight(double oldHeight, double newHeight)
{
    const auto rise = static_cast<float>((newHeight - oldHeight) / 2);
    for (std::size_t i = 0; i < m_walls->count(); ++i) {
        const scene::Mat4 matrix = m_walls->matrixAt(i);
        const Eigen::Affine3f transform(matrix);
        scene::Mat3 rotation, scaling;
        transform.computeRotationScaling(&rotation, &scaling);
        scene::Vec3 position = transform.translation();
        position.z() += rise;
        const scene::Vec3 scale(scaling(0, 0), static_cast<float>(newHeight), scaling(2, 2));
        m_walls->setMatrixAt(i, scene::composeMatrix(position, scene::Quat(rotation), scale));
    }
    m_walls->markInstancesChanged();
}

std::optional<PolylineEdgeHit>
PolylineObject3d::raycastLine(const scene::Raycaster &raycaster) const
{
    const auto hits = raycaster.intersectObject(*m_edges, false);
    if (hits.empty())
        return std::nullopt;
    const auto *index = m_edges->geometry->index();
    const auto segment = static_cast<std::size_t>(hits.front().index);
    if (!index || segment + 1 >= index->count())
        return std::nullopt;
    const auto &points = m_figure->polyline().points();
    const auto first = index->indexAt(segment);
    const auto second = index->indexAt(segment + 1);
    if (first >= points.size() || second >= points.size())
        return std::nullopt;
    return PolylineEdgeHit{points[second], points[first], hits.front().point};
}

std::optional<PolylineEdgeHit> PolylineObject3d::raycastLine(EditorRaycaster &raycaster,
                                                             const QPointF &position) const
{
    return raycastLine(raycaster.getRaycaster(position));
}

bool PolylineObject3d::raycastAny(const scene::Raycaster &raycaster) const
{
    std::vector<scene::Intersection> hits;
    for (const auto &child : children()) {
        if (child == m_vertexDiscs)
            continue;
        raycaster.collect(*child, true, hits);
        if (!hits.empty())
            return true;
    }
    return false;
}

bool PolylineObject3d::raycastAny(EditorRaycaster &raycaster, const QPointF &position) const
{
    return raycastAny(raycaster.getRaycaster(position));
}

std::optional<QUuid>
PolylineObject3d::extractPolylineTrackingUidFromTapIntersection(const scene::Object3D &hit)
{
    if (const auto *object = dynamic_cast<const PolylineObject3d *>(hit.parent()))
        return object->trackingUid();
    return std::nullopt;
}

} // namespace annotation_editor
