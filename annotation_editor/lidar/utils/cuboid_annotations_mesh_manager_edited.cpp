// The edited cuboid track, its path and the standalone cuboid objects of the cuboid manager.
#include "annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h"

#include "annotation_editor/lidar/utils/cuboid_scene_objects.h"

#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"

#include <algorithm>

namespace annotation_editor {

namespace {

namespace layout = cuboid_wireframe_layout;
using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;

struct CuboidColorGroup
{
    scene::Color color;
    std::vector<float> vertices;
    std::vector<float> centers;
};

// Groups in the order of their first use.
struct CuboidColorGroups
{
    std::vector<CuboidColorGroup> groups;
    std::unordered_map<std::uint32_t, std::size_t> indexByKey;

    CuboidColorGroup &groupFor(std::uint32_t key, const scene::Color &color)
    {
        const auto [found, inserted] = indexByKey.try_emplace(key, groups.size());
        if (inserted)
            groups.push_back({color, {}, {}});
        return groups[found->second];
    }
};

std::uint32_t cuboidColorGroupKey(const scene::Color &color)
{
    const auto channel = [](float value) { return static_cast<std::uint32_t>(255.0f * value); };
    return (channel(color.r) << 16) ^ (channel(color.g) << 8) ^ channel(color.b);
}

void appendCuboidCenters(std::vector<float> &centers, const scene::Vec3 &center, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        centers.insert(centers.end(), {center.x(), center.y(), center.z()});
}

std::shared_ptr<scene::BufferGeometry> cuboidGroupsGeometry(const CuboidColorGroups &groups)
{
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<float> centers;
    for (const auto &group : groups.groups) {
        positions.insert(positions.end(), group.vertices.begin(), group.vertices.end());
        centers.insert(centers.end(), group.centers.begin(), group.centers.end());
        const std::size_t start = colors.size();
        colors.resize(start + group.vertices.size());
        layout::writeColor(group.color, group.vertices.size() / 3, colors.data() + start);
    }
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("color", scene::BufferAttribute::fromFloats(colors, 3));
    geometry->setAttribute("cuboidCenter", scene::BufferAttribute::fromFloats(centers, 3));
    geometry->computeBounds();
    return geometry;
}

void setCuboidObjectArrays(scene::Renderable &object, std::span<const float> positions,
                           std::span<const float> colors, bool visible)
{
    object.geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    object.geometry->setAttribute("color", scene::BufferAttribute::fromFloats(colors, 3));
    object.geometry->computeBounds();
    object.visible = visible;
}

} // namespace

SceneObjects CuboidAnnotationsMeshManager::createCuboidsObject3d(
    std::span<const PointCloudCuboidRenderInfo> infos, bool visible, bool showOnTopOfEverything)
{
    SceneObjects result;
    CuboidColorGroups edges;
    CuboidColorGroups faces;
    for (const auto &info : infos) {
        layout::writeCuboidMatrix(info.cuboid, m_scratch.matrix);
        if (info.raycastInfo) {
            auto interaction = std::make_shared<CuboidInteractionObject3d>(
                m_unitBox, m_invisibleMaterial, *info.raycastInfo);
            interaction->setMatrix(m_scratch.matrix);
            scene::Vec3 position;
            scene::Quat rotation;
            scene::Vec3 scale;
            scene::decomposeMatrix(m_scratch.matrix, position, rotation, scale);
            interaction->setPosition(position);
            interaction->setQuaternion(rotation);
            interaction->setScale(scale);
            interaction->updateMatrix();
            interaction->visible = false;
            result.push_back(std::move(interaction));
        }
        const auto color = m_colors.colorOf(info.cuboid);
        const auto key = cuboidColorGroupKey(color);
        layout::writeCorners(m_scratch.matrix, m_scratch.corners);
        const scene::Vec3 center = info.cuboid.getWorldThreePosition(true);
        const bool offsetFace = info.cuboid.offsetFace();

        auto &edgeGroup = edges.groupFor(key, color);
        const std::size_t edgeStart = edgeGroup.vertices.size();
        edgeGroup.vertices.resize(edgeStart + layout::kWireFloats);
        layout::writeWireframePositions(m_scratch.corners, offsetFace,
                                        edgeGroup.vertices.data() + edgeStart);
        appendCuboidCenters(edgeGroup.centers, center, layout::kWireVertices);

        auto &faceGroup = faces.groupFor(key, color);
        const std::size_t faceStart = faceGroup.vertices.size();
        faceGroup.vertices.resize(faceStart + layout::kFaceFloats);
        layout::writeFacePositions(m_scratch.corners, offsetFace,
                                   faceGroup.vertices.data() + faceStart);
        appendCuboidCenters(faceGroup.centers, center, layout::kFaceVertices);
    }

    auto lineMaterial = std::make_shared<scene::LineBasicMaterial>();
    lineMaterial->vertexColors = true;
    lineMaterial->depthTest = !showOnTopOfEverything;
    result.push_back(
        std::make_shared<scene::LineSegments>(cuboidGroupsGeometry(edges), lineMaterial));

    auto faceMaterial = std::make_shared<scene::MeshBasicMaterial>();
    faceMaterial->vertexColors = true;
    faceMaterial->opacity = 0.4f;
    faceMaterial->side = scene::Side::Double;
    faceMaterial->transparent = true;
    faceMaterial->depthWrite = false;
    faceMaterial->depthTest = !showOnTopOfEverything;
    auto faceObject = std::make_shared<scene::Mesh>(cuboidGroupsGeometry(faces), faceMaterial);
    faceObject->layers.set(1);
    result.push_back(std::move(faceObject));

    if (!visible) {
        for (auto &object : result)
            object->visible = false;
    }
    return result;
}

void CuboidAnnotationsMeshManager::replaceCuboidThatIsBeingEdited(
    const std::optional<LidarCuboidTrack> &track)
{
    const QSet<QUuid> hiddenBefore = m_hiddenCuboidUids;
    if (!track) {
        const bool wasEditing = m_cuboidBeingEdited.has_value();
        removeSelectedCuboidPathObject();
        disposeEditedCuboidMeshes();
        m_cuboidBeingEdited.reset();
        recomputeHiddenSet(activeObjectId());
        if (wasEditing)
            refreshBatchesFromStored(isEnabled());
    } else {
        m_cuboidBeingEdited = *track;
        updateSelectedCuboidPath(*m_cuboidBeingEdited);
        syncEditedCuboidsWithFigure(*m_cuboidBeingEdited);
        const bool changed = recomputeHiddenSet(activeObjectId());
        if (!changed && m_showNonActiveCuboids && !m_isolatedCuboidUid &&
            m_userHiddenCuboidUids.isEmpty()) {
            if (isEnabled() && initialized()) {
                for (const auto &entry : m_cuboidBeingEdited->frames) {
                    const auto objects = m_editedCuboidObjects.find(entry.frameKey);
                    if (objects != m_editedCuboidObjects.end() && isStaged(entry.frameKey))
                        addToScene(objects->second);
                }
            }
        } else {
            refreshBatchesFromStored(isEnabled());
        }
    }
    if (m_hiddenCuboidUids != hiddenBefore && m_onHiddenCuboidUidsChange)
        m_onHiddenCuboidUidsChange(m_hiddenCuboidUids);
}

void CuboidAnnotationsMeshManager::changeCuboidPathAndCenterVisibility(bool showPaths,
                                                                       bool showCenters)
{
    m_showCuboidPaths = showPaths;
    m_showCuboidCenters = showCenters;
    if (m_cuboidBeingEdited)
        updateSelectedCuboidPath(*m_cuboidBeingEdited);
}

void CuboidAnnotationsMeshManager::removeSelectedCuboidPathObject()
{
    if (!m_selectedCuboidPath)
        return;
    removeFromScene({m_selectedCuboidPath});
    m_selectedCuboidPath.reset();
}

void CuboidAnnotationsMeshManager::disposeEditedCuboidMeshes()
{
    for (const auto &[frameKey, objects] : m_editedCuboidObjects)
        removeFromScene(objects);
    m_editedCuboidObjects.clear();
}

void CuboidAnnotationsMeshManager::syncEditedCuboidsWithFigure(const LidarCuboidTrack &track)
{
    auto shared = std::make_shared<const LidarCuboidTrack>(track);
    for (const auto &entry : track.frames)
        m_colors.setTrackForObjectId(entry.cuboid.trackingUid(), shared);
    for (auto it = m_editedCuboidObjects.begin(); it != m_editedCuboidObjects.end();) {
        if (track.entryAt(it->first)) {
            ++it;
            continue;
        }
        removeFromScene(it->second);
        it = m_editedCuboidObjects.erase(it);
    }
    for (const auto &entry : track.frames) {
        m_colors.colorFrameKey = entry.frameKey;
        const auto held = m_editedCuboidObjects.find(entry.frameKey);
        if (held != m_editedCuboidObjects.end()) {
            updateEditedCuboidObjects(held->second, entry.cuboid);
            continue;
        }
        const PointCloudCuboidRenderInfo info{entry.cuboid, std::nullopt};
        auto objects = createCuboidsObject3d(std::span(&info, 1), m_cuboidsVisible, true);
        m_editedCuboidObjects[entry.frameKey] = objects;
        if (isEnabled() && initialized() && isStaged(entry.frameKey))
            addToScene(objects);
    }
    m_colors.colorFrameKey.reset();
}

void CuboidAnnotationsMeshManager::updateEditedCuboidObjects(const SceneObjects &objects,
                                                             const PointCloudCuboid &cuboid)
{
    layout::writeCuboidMatrix(cuboid, m_scratch.matrix);
    layout::writeCorners(m_scratch.matrix, m_scratch.corners);
    std::array<float, layout::kWireFloats> linePositions{};
    std::array<float, layout::kFaceFloats> facePositions{};
    layout::writeWireframePositions(m_scratch.corners, cuboid.offsetFace(), linePositions.data());
    layout::writeFacePositions(m_scratch.corners, cuboid.offsetFace(), facePositions.data());
    const auto color = m_colors.colorOf(cuboid);
    std::array<float, layout::kWireFloats> lineColors{};
    std::array<float, layout::kFaceFloats> faceColors{};
    layout::writeColor(color, layout::kWireVertices, lineColors.data());
    layout::writeColor(color, layout::kFaceVertices, faceColors.data());
    for (const auto &object : objects) {
        if (auto *line = dynamic_cast<scene::LineSegments *>(object.get()))
            setCuboidObjectArrays(*line, linePositions, lineColors, m_cuboidsVisible);
        else if (object->kind() == scene::ObjectKind::Mesh)
            setCuboidObjectArrays(static_cast<scene::Mesh &>(*object), facePositions, faceColors,
                                  m_cuboidsVisible);
    }
}

void CuboidAnnotationsMeshManager::updateSelectedCuboidPath(const LidarCuboidTrack &track)
{
    if (!m_showCuboidCenters && !m_showCuboidPaths) {
        removeSelectedCuboidPathObject();
        return;
    }
    const bool existed = m_selectedCuboidPath != nullptr;
    auto path = createCuboidPathObject(track, m_selectedCuboidPath);
    m_selectedCuboidPath = path;
    if (!existed && isEnabled() && initialized())
        addToScene({path});
}

std::shared_ptr<CuboidPathObject3d>
CuboidAnnotationsMeshManager::createCuboidPathObject(const LidarCuboidTrack &track,
                                                     std::shared_ptr<CuboidPathObject3d> path)
{
    if (!path)
        path = std::make_shared<CuboidPathObject3d>();
    if (!sequence || track.frames.empty()) {
        path->hideAll();
        return path;
    }
    const auto &first = track.frames.front();
    m_colors.setTrackForObjectId(first.cuboid.trackingUid(),
                                 std::make_shared<const LidarCuboidTrack>(track));
    m_colors.colorFrameKey = m_activeFrameKey.value_or(first.frameKey);
    const auto color = m_colors.colorOf(first.cuboid);
    m_colors.colorFrameKey.reset();
    const auto markerMaterial = path->markerMaterial(color);
    const auto lineMaterial = path->lineMaterial(color);

    for (auto it = path->markers.begin(); it != path->markers.end();) {
        if (track.entryAt(it->first)) {
            ++it;
            continue;
        }
        path->remove(it->second.get());
        it = path->markers.erase(it);
    }
    const auto framesOrder = sequence->framesOrder();
    std::vector<std::optional<scene::Vec3>> points(framesOrder.size());
    for (const auto &entry : track.frames) {
        const auto index = std::find(framesOrder.begin(), framesOrder.end(), entry.frameKey);
        if (index == framesOrder.end()) {
            if (const auto marker = path->markers.find(entry.frameKey);
                marker != path->markers.end()) {
                path->remove(marker->second.get());
                path->markers.erase(marker);
            }
            continue;
        }
        const scene::Vec3 position = entry.cuboid.getWorldThreePosition(true);
        points[static_cast<std::size_t>(index - framesOrder.begin())] = position;
        auto marker = path->markers.find(entry.frameKey);
        if (!m_showCuboidCenters) {
            if (marker != path->markers.end())
                marker->second->visible = false;
            continue;
        }
        if (marker == path->markers.end()) {
            auto mesh = std::make_shared<scene::Mesh>(path->markerShape(), markerMaterial);
            path->add(mesh);
            marker = path->markers.emplace(entry.frameKey, std::move(mesh)).first;
        } else {
            marker->second->material = markerMaterial;
        }
        const double largest = std::max({entry.cuboid.dx(), entry.cuboid.dy(), entry.cuboid.dz()});
        const auto scale = static_cast<float>(std::clamp(0.25 * largest, 0.1, 1.0));
        marker->second->setScale(scale);
        marker->second->visible = true;
        marker->second->setQuaternion(entry.cuboid.getWorldThreeQuaternion(true).cast<float>());
        marker->second->setPosition(position);
        marker->second->updateMatrix();
    }
    if (!m_showCuboidCenters) {
        for (auto &[frameKey, marker] : path->markers)
            marker->visible = false;
    }
    if (!path->line) {
        path->line =
            std::make_shared<scene::Line>(std::make_shared<scene::BufferGeometry>(), lineMaterial);
        path->add(path->line);
    } else {
        path->line->material = lineMaterial;
    }
    std::vector<float> linePoints;
    for (const auto &point : points) {
        if (point)
            linePoints.insert(linePoints.end(), {point->x(), point->y(), point->z()});
    }
    if (m_showCuboidPaths && linePoints.size() > 3) {
        path->line->geometry->setAttribute("position",
                                           scene::BufferAttribute::fromFloats(linePoints, 3));
        path->line->geometry->computeBounds();
        path->line->visible = true;
    } else {
        path->line->visible = false;
    }
    path->visible = path->line->visible ||
                    std::any_of(path->markers.begin(), path->markers.end(),
                                [](const auto &marker) { return marker.second->visible; });
    return path;
}

} // namespace annotation_editor
