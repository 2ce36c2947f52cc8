#include "annotation_editor/lidar/utils/ground_mesh_manager.h"

#include "annotation_editor/lidar/utils/ground_mesh_geometry.h"
#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "kestrum_common/ground/ground_surface.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <numbers>

namespace annotation_editor {

namespace {

constexpr int kGroundBrushSegments = 48;

void releaseGroundRenderable(scene::Renderable &object)
{
    if (object.geometry)
        object.geometry->dispose();
    if (object.material)
        object.material->dispose();
}

std::shared_ptr<scene::BufferGeometry> groundBrushOutlineGeometry(double radius, double x, double y,
                                                                  double z)
{
    std::array<scene::Vec3, kGroundBrushSegments + 1> points;
    for (int i = 0; i <= kGroundBrushSegments; ++i) {
        const double angle = static_cast<double>(i) / kGroundBrushSegments * 2.0 * std::numbers::pi;
        points[static_cast<std::size_t>(i)] =
            scene::Vec3(static_cast<float>(x + radius * std::cos(angle)),
                        static_cast<float>(y + radius * std::sin(angle)), static_cast<float>(z));
    }
    return makeLineGeometry(points);
}

} // namespace

GroundMeshManager::GroundMeshManager() = default;

GroundMeshManager::~GroundMeshManager() = default;

SceneObjects GroundMeshManager::createInitialScene(const VisualizationSettings &)
{
    m_brushOutline.reset();
    m_brushDisc.reset();
    m_mesh = m_surface ? buildMesh() : nullptr;
    if (!m_mesh)
        return {};
    m_mesh->visible = m_visible;
    return {m_mesh};
}

void GroundMeshManager::dispose()
{
    clearBrushCursor();
    setSurface(nullptr);
    ThreeMeshManager::dispose();
}

void GroundMeshManager::setSurface(SurfacePtr surface)
{
    if (m_mesh && m_surface && surface && !surface->isEmpty() &&
        sameGroundTopology(*m_surface, *surface) && updateAllHeightsInPlace(*surface)) {
        m_surface = std::move(surface);
        return;
    }
    if (m_mesh)
        removeMesh();
    m_surface = std::move(surface);
    if (!m_surface || m_surface->isEmpty())
        return;
    m_mesh = buildMesh();
    if (!m_mesh)
        return;
    m_mesh->visible = m_visible;
    addToScene({m_mesh});
}

void GroundMeshManager::updateHeightsForCells(SurfacePtr surface,
                                              const std::vector<std::int64_t> &cells)
{
    scene::BufferAttribute *positions =
        m_mesh && m_mesh->geometry ? m_mesh->geometry->attribute("position") : nullptr;
    if (!surface || !m_mesh || m_cellVertexIndex.empty() || !m_surface ||
        m_surface->cols() != surface->cols() || m_surface->rows() != surface->rows() ||
        m_cellVertexIndex.size() != surface->heights()->size() || !positions) {
        setSurface(std::move(surface));
        return;
    }
    scene::BufferAttribute *colors = m_mesh->geometry->attribute("color");
    const auto &heights = *surface->heights();
    auto positionValues = positions->values<float>();
    for (const auto cell : cells) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= m_cellVertexIndex.size())
            continue;
        const std::int32_t vertex = m_cellVertexIndex[static_cast<std::size_t>(cell)];
        const float height = heights[static_cast<std::size_t>(cell)];
        if (vertex < 0 || std::isnan(height) ||
            static_cast<std::size_t>(vertex) >= positions->count())
            continue;
        positionValues[static_cast<std::size_t>(vertex) * 3 + 2] = height;
        if (colors && static_cast<std::size_t>(vertex) < colors->count()) {
            const auto color = groundElevationColor(height, m_minHeight, m_maxHeight);
            for (int c = 0; c < 3; ++c)
                colors->setComponent(static_cast<std::size_t>(vertex), c,
                                     color[static_cast<std::size_t>(c)]);
        }
    }
    positions->markChanged();
    if (colors)
        colors->markChanged();
    m_surface = std::move(surface);
}

void GroundMeshManager::setMode(GroundVisualizationMode mode)
{
    if (mode == m_mode)
        return;
    const GroundVisualizationMode previous = m_mode;
    m_mode = mode;
    if (!m_mesh)
        return;
    if (m_mesh->material)
        m_mesh->material->dispose();
    m_mesh->material = materialFor(mode);
    if (previous == GroundVisualizationMode::wireframe && m_surface && m_mesh->geometry)
        recomputeNormals(*m_surface);
}

void GroundMeshManager::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_mesh)
        m_mesh->visible = visible;
}

void GroundMeshManager::setBrushCursor(double radius, double x, double y, double z)
{
    auto outlineGeometry = groundBrushOutlineGeometry(radius, x, y, z);
    if (!m_brushOutline) {
        auto material = std::make_shared<scene::LineBasicMaterial>();
        material->color = scene::Color{1, 1, 0, 1};
        material->transparent = true;
        material->depthTest = false;
        material->depthWrite = false;
        m_brushOutline = std::make_shared<scene::Line>(std::move(outlineGeometry), material);
        m_brushOutline->renderOrder = 999;
        addToScene({m_brushOutline});
    } else {
        m_brushOutline->geometry->dispose();
        m_brushOutline->geometry = std::move(outlineGeometry);
    }
    auto discGeometry = makeDiscGeometry(static_cast<float>(radius), kGroundBrushSegments);
    if (!m_brushDisc) {
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->color = scene::Color{1, 1, 0, 1};
        material->transparent = true;
        material->opacity = 0.2f;
        material->side = scene::Side::Double;
        material->depthTest = false;
        material->depthWrite = false;
        m_brushDisc = std::make_shared<scene::Mesh>(std::move(discGeometry), material);
        m_brushDisc->renderOrder = 998;
        m_brushDisc->setPosition(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(z));
        addToScene({m_brushDisc});
    } else {
        m_brushDisc->geometry->dispose();
        m_brushDisc->geometry = std::move(discGeometry);
        m_brushDisc->setPosition(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(z));
    }
}

void GroundMeshManager::clearBrushCursor()
{
    SceneObjects objects;
    if (m_brushOutline)
        objects.push_back(m_brushOutline);
    if (m_brushDisc)
        objects.push_back(m_brushDisc);
    if (objects.empty())
        return;
    removeFromScene(objects);
    if (m_brushOutline)
        releaseGroundRenderable(*m_brushOutline);
    if (m_brushDisc)
        releaseGroundRenderable(*m_brushDisc);
    m_brushOutline.reset();
    m_brushDisc.reset();
}

std::shared_ptr<scene::Mesh> GroundMeshManager::buildMesh()
{
    auto built = buildGroundMeshGeometry(*m_surface);
    if (!built.geometry)
        return nullptr;
    m_cellVertexIndex = std::move(built.cellVertexIndex);
    m_minHeight = built.minHeight;
    m_maxHeight = built.maxHeight;
    return std::make_shared<scene::Mesh>(std::move(built.geometry), materialFor(m_mode));
}

void GroundMeshManager::removeMesh()
{
    removeFromScene({m_mesh});
    releaseGroundRenderable(*m_mesh);
    m_mesh.reset();
    m_cellVertexIndex.clear();
}

bool GroundMeshManager::updateAllHeightsInPlace(const kestrum::common::GroundSurface &surface)
{
    scene::BufferAttribute *positions =
        m_mesh->geometry ? m_mesh->geometry->attribute("position") : nullptr;
    if (!positions)
        return false;
    const auto &heights = *surface.heights();
    double minHeight = std::numeric_limits<double>::infinity();
    double maxHeight = -std::numeric_limits<double>::infinity();
    for (const float h : heights) {
        if (std::isnan(h))
            continue;
        minHeight = std::min(minHeight, static_cast<double>(h));
        maxHeight = std::max(maxHeight, static_cast<double>(h));
    }
    m_minHeight = minHeight;
    m_maxHeight = maxHeight;
    scene::BufferAttribute *colors = m_mesh->geometry->attribute("color");
    auto positionValues = positions->values<float>();
    std::span<float> colorValues = colors ? colors->values<float>() : std::span<float>{};
    std::size_t vertex = 0;
    for (const float h : heights) {
        if (std::isnan(h))
            continue;
        if (vertex >= positions->count())
            break;
        positionValues[vertex * 3 + 2] = h;
        if (vertex * 3 + 2 < colorValues.size()) {
            const auto color = groundElevationColor(h, m_minHeight, m_maxHeight);
            std::copy(color.begin(), color.end(),
                      colorValues.begin() + static_cast<long>(vertex * 3));
        }
        ++vertex;
    }
    positions->markChanged();
    if (colors)
        colors->markChanged();
    if (m_mode != GroundVisualizationMode::wireframe)
        recomputeNormals(surface);
    return true;
}

void GroundMeshManager::recomputeNormals(const kestrum::common::GroundSurface &surface)
{
    scene::BufferAttribute *positions = m_mesh->geometry->attribute("position");
    if (!positions)
        return;
    if (auto *existing = m_mesh->geometry->attribute("normal");
        existing && existing->count() == positions->count() &&
        existing->type() == scene::AttributeType::Float32 && existing->itemSize() == 3) {
        computeGroundNormals(surface, existing->values<float>());
        existing->markChanged();
        return;
    }
    auto normals = std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, 3,
                                                            positions->count());
    computeGroundNormals(surface, normals->values<float>());
    m_mesh->geometry->setAttribute("normal", std::move(normals));
}

std::shared_ptr<scene::Material> GroundMeshManager::materialFor(GroundVisualizationMode mode) const
{
    if (mode == GroundVisualizationMode::wireframe) {
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->wireframe = true;
        material->vertexColors = true;
        material->transparent = true;
        material->opacity = 0.9f;
        material->depthWrite = false;
        material->side = scene::Side::Double;
        return material;
    }
    auto material = std::make_shared<scene::MeshStandardMaterial>();
    material->vertexColors = true;
    material->side = scene::Side::Double;
    const bool translucent = mode == GroundVisualizationMode::translucent;
    material->transparent = translucent;
    material->opacity = translucent ? 0.5f : 1.0f;
    material->depthWrite = !translucent;
    return material;
}

} // namespace annotation_editor
