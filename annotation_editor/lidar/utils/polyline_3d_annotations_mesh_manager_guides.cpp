// The 3D polyline tool's guides drawn by the track manager: the ego guideline with its vertex
// points, the active-frame marker and the cross-frame move previews of a vertex drag.

#include "annotation_editor/editor/uid_generator.h"
#include "annotation_editor/lidar/utils/polyline_3d_annotations_mesh_manager.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/line.h"
#include "scene/objects/points.h"

namespace annotation_editor {

namespace {

constexpr scene::Color kGuidelineCyan{0, 1, 1, 1};

std::shared_ptr<scene::BufferAttribute>
guidelinePositions(const std::vector<Eigen::Vector3f> &positions)
{
    std::vector<float> values;
    values.reserve(positions.size() * 3);
    for (const auto &position : positions)
        values.insert(values.end(), {position.x(), position.y(), position.z()});
    return scene::BufferAttribute::fromFloats(values, 3);
}

std::shared_ptr<scene::Points>
guidelinePointsObject(std::shared_ptr<scene::BufferAttribute> positions, float size, float opacity)
{
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", std::move(positions));
    auto material = std::make_shared<scene::PointsMaterial>();
    material->color = kGuidelineCyan;
    material->size = size;
    material->sizeAttenuation = true;
    material->transparent = true;
    material->opacity = opacity;
    material->depthWrite = false;
    auto points = std::make_shared<scene::Points>(geometry, material);
    points->frustumCulled = false;
    return points;
}

} // namespace

void Polyline3dAnnotationsMeshManager::setEgoGuideline(
    const std::vector<Eigen::Vector3f> &positions)
{
    removeGuideline();
    removeGuidelineVertexPoints();
    if (positions.size() < 2 || !isEnabled())
        return;
    auto attribute = guidelinePositions(positions);
    std::vector<std::uint32_t> indices;
    indices.reserve((positions.size() - 1) * 2);
    for (std::uint32_t i = 0; i + 1 < positions.size(); ++i)
        indices.insert(indices.end(), {i, i + 1});
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", attribute);
    geometry->setIndex(scene::BufferAttribute::makeIndex(indices));
    auto material = std::make_shared<scene::LineBasicMaterial>();
    material->color = kGuidelineCyan;
    material->transparent = true;
    material->opacity = 0.3f;
    material->depthWrite = false;
    m_guideline = std::make_shared<scene::LineSegments>(geometry, material);
    m_guideline->frustumCulled = false;
    addToScene({m_guideline});
    m_guidelinePoints = guidelinePointsObject(attribute, 0.4f, 0.4f);
    addToScene({m_guidelinePoints});
}

void Polyline3dAnnotationsMeshManager::clearEgoGuideline()
{
    removeGuideline();
    removeGuidelineVertexPoints();
}

void Polyline3dAnnotationsMeshManager::setEgoActiveFrameMarker(
    const std::optional<Eigen::Vector3f> &position)
{
    removeActiveFrameMarker();
    if (!position || !isEnabled())
        return;
    m_activeFrameMarker = guidelinePointsObject(guidelinePositions({*position}), 0.5f, 0.6f);
    addToScene({m_activeFrameMarker});
}

void Polyline3dAnnotationsMeshManager::removeGuideline()
{
    if (!m_guideline)
        return;
    removeFromScene({m_guideline});
    m_guideline.reset();
}

void Polyline3dAnnotationsMeshManager::removeGuidelineVertexPoints()
{
    if (!m_guidelinePoints)
        return;
    removeFromScene({m_guidelinePoints});
    m_guidelinePoints.reset();
}

void Polyline3dAnnotationsMeshManager::removeActiveFrameMarker()
{
    if (!m_activeFrameMarker)
        return;
    removeFromScene({m_activeFrameMarker});
    m_activeFrameMarker.reset();
}

void Polyline3dAnnotationsMeshManager::showCrossFrameMovePreviews(
    const std::vector<Polyline3dMovePreview> &previews)
{
    clearCrossFrameMovePreviews();
    for (const auto &preview : previews) {
        const bool staged = isStaged(preview.frameKey);
        if (staged) {
            m_previewReplacedFrames.insert(preview.frameKey);
            if (const auto edited = m_edited.find(preview.frameKey); edited != m_edited.end()) {
                removeFromScene({edited->second.begin(), edited->second.end()});
                m_edited.erase(edited);
            }
        }
        auto figure = std::make_shared<const PointCloudPolylineFigure>(
            UidGenerator::getUid(), PointCloudPolylineFigureData{preview.polyline, std::nullopt},
            PointCloudPolylineFigureAttributes{}, FigureClassificationForest{});
        PolylineObject3d::Options options;
        options.colorMode = m_colorMode;
        options.serverColorLookup = m_serverColorLookup;
        options.wallGeometry = m_wallGeometry;
        if (!staged)
            options.opacityOverride = PolylineObject3d::kPreviewOpacity;
        auto object = std::make_shared<PolylineObject3d>(std::move(figure), m_settings, false,
                                                         std::move(options));
        if (const auto old = m_previews.find(preview.frameKey); old != m_previews.end())
            removeFromScene({old->second.begin(), old->second.end()});
        m_previews[preview.frameKey] = {object};
        if (isEnabled())
            addToScene({object});
    }
}

void Polyline3dAnnotationsMeshManager::clearCrossFrameMovePreviews()
{
    SceneObjects previews;
    for (const auto &[frameKey, list] : m_previews)
        previews.insert(previews.end(), list.begin(), list.end());
    removeFromScene(previews);
    m_previews.clear();
    const auto replaced = std::exchange(m_previewReplacedFrames, {});
    if (!m_editedTrack)
        return;
    for (const auto &frameKey : replaced) {
        if (frameKey == m_activeFrame)
            continue;
        const auto *polyline = m_editedTrack->polylineAt(frameKey);
        if (!polyline)
            continue;
        auto &objects = m_edited[frameKey];
        objects = {buildPolylineObject3d(*m_editedTrack, frameKey, *polyline, false)};
        addObjectsIfVisible(frameKey, objects);
    }
}

} // namespace annotation_editor
