#include "annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h"

#include "annotation_editor/lidar/utils/camera_image_panel_geometry.h"

#include "kestrum_common/segmentation/texture_pool.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/texture.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <QDebug>
#include <QVariant>

#include <algorithm>

namespace annotation_editor {

namespace {

bool sameCalibrationDelta(const std::optional<CameraCalibrationDelta> &a,
                          const std::optional<CameraCalibrationDelta> &b)
{
    if (!a || !b)
        return !a && !b;
    return a->first == b->first && a->second.coeffs() == b->second.coeffs();
}

void releasePanelEntry(CameraImagePanelsMeshManager::PanelEntry &entry)
{
    if (entry.geometry)
        entry.geometry->dispose();
    if (entry.material) {
        entry.material->map.reset();
        entry.material->dispose();
    }
}

} // namespace

CameraImagePanelsMeshManager::CameraImagePanelsMeshManager(
    std::vector<kestrum::common::LidarFrameKey> displayableFrames,
    std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged,
    Rotation rotationCorrection, bool enabled, double distance, double opacity)
    : SupportsFramesBasedVisibility(false), m_displayableFrames(std::move(displayableFrames)),
      m_initiallyStagedFrames(std::move(initiallyStaged)), m_rotationCorrection(rotationCorrection),
      m_distance(distance), m_opacity(opacity)
{
    setEnabled(enabled);
}

CameraImagePanelsMeshManager::~CameraImagePanelsMeshManager() = default;

SceneObjects CameraImagePanelsMeshManager::createInitialScene(const VisualizationSettings &)
{
    return isEnabled() ? activePanelObjects(stagedFrameKeys()) : SceneObjects{};
}

void CameraImagePanelsMeshManager::dispose()
{
    for (auto &[key, entries] : m_entries) {
        for (auto &[index, entry] : entries)
            releasePanelEntry(entry);
    }
    m_entries.clear();
    m_images.clear();
    m_textures.clear();
    ThreeMeshManager::dispose();
}

void CameraImagePanelsMeshManager::onTexturesChanged(const FrameImages &images,
                                                     const FrameTextures &textures)
{
    for (const auto &[key, frameTextures] : textures) {
        const auto frameImages = images.find(key);
        if (frameImages == images.end())
            continue;
        m_images[key] = frameImages->second;
        m_textures[key] = frameTextures;
        rebuildFrame(key);
    }
}

void CameraImagePanelsMeshManager::setCalibrationDeltas(CameraCalibrationDeltas deltas)
{
    m_calibrationDeltas = std::move(deltas);
    rebuildAllFrames();
}

void CameraImagePanelsMeshManager::setDistance(double distance)
{
    if (distance == m_distance)
        return;
    m_distance = distance;
    rebuildAllFrames();
}

void CameraImagePanelsMeshManager::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    for (auto &[key, entries] : m_entries) {
        for (auto &[index, entry] : entries) {
            entry.material->opacity = static_cast<float>(opacity);
            entry.material->markChanged();
        }
    }
}

void CameraImagePanelsMeshManager::setEnabledCameraIndices()
{
    rebuildAllFrames();
}

void CameraImagePanelsMeshManager::doShowStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    const auto objects = activePanelObjects(frames);
    if (!objects.empty())
        addToScene(objects);
}

void CameraImagePanelsMeshManager::doHideStagedObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames)
{
    const auto objects = activePanelObjects(frames);
    if (!objects.empty())
        removeFromScene(objects);
}

std::optional<CameraImagePanelsMeshManager::ImageSize>
CameraImagePanelsMeshManager::imageSizeFromTexture(const scene::Texture &texture)
{
    const QVariant value = texture.userData.value(QStringLiteral("textureSizeInfo"));
    if (!value.isValid())
        return std::nullopt;
    if (!value.canConvert<kestrum::common::TextureSizeInfo>()) {
        qWarning().noquote() << QStringLiteral("CameraImagePanelsMeshManager: could not read "
                                               "TextureSizeInfo from texture userData: a value "
                                               "of type %1")
                                    .arg(QString::fromLatin1(value.typeName()));
        return std::nullopt;
    }
    const auto size = value.value<kestrum::common::TextureSizeInfo>().sourceImageSize;
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return ImageSize{size.width(), size.height()};
}

bool CameraImagePanelsMeshManager::isStaged(const kestrum::common::LidarFrameKey &frameKey)
{
    const auto &staged = stagedFrameKeys();
    return isEnabled() && std::find(staged.begin(), staged.end(), frameKey) != staged.end();
}

void CameraImagePanelsMeshManager::rebuildFrame(const kestrum::common::LidarFrameKey &frameKey)
{
    const auto images = m_images.find(frameKey);
    const auto textures = m_textures.find(frameKey);
    if (images == m_images.end() || textures == m_textures.end())
        return;
    const int count = static_cast<int>(std::min(images->second.size(), textures->second.size()));
    auto &entries = m_entries[frameKey];
    const bool staged = isStaged(frameKey);

    for (auto it = entries.lower_bound(count); it != entries.end();) {
        if (staged)
            removeFromScene({it->second.mesh});
        releasePanelEntry(it->second);
        it = entries.erase(it);
    }

    SceneObjects added;
    for (int i = 0; i < count; ++i) {
        const auto &image = images->second[static_cast<std::size_t>(i)];
        const auto &texture = textures->second[static_cast<std::size_t>(i)];
        if (!texture)
            continue;
        const auto size = imageSizeFromTexture(*texture);
        if (!size)
            continue;
        const auto delta = deltaFor(image);
        const auto found = entries.find(i);
        if (found != entries.end() && found->second.image == image &&
            found->second.width == size->width && found->second.height == size->height &&
            found->second.distance == m_distance) {
            auto &entry = found->second;
            if (!sameCalibrationDelta(entry.calibrationDelta, delta)) {
                applyTransform(*entry.mesh, image, delta);
                entry.calibrationDelta = delta;
            }
            if (entry.texture != texture) {
                entry.material->map = texture;
                entry.material->markChanged();
                entry.texture = texture;
            }
            continue;
        }
        auto geometry = buildCameraImagePanelGeometry(image, m_distance, size->height, size->width);
        if (!geometry)
            continue;
        if (found != entries.end()) {
            auto &entry = found->second;
            entry.geometry->dispose();
            entry.mesh->geometry = geometry;
            entry.geometry = std::move(geometry);
            entry.image = image;
            entry.width = size->width;
            entry.height = size->height;
            entry.distance = m_distance;
            entry.gridColumns = kPanelGridColumns;
            entry.gridRows = kPanelGridRows;
            applyTransform(*entry.mesh, image, delta);
            entry.calibrationDelta = delta;
            if (entry.texture != texture) {
                entry.material->map = texture;
                entry.material->markChanged();
                entry.texture = texture;
            }
            continue;
        }
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->map = texture;
        material->transparent = true;
        material->opacity = static_cast<float>(m_opacity);
        material->depthWrite = false;
        material->side = scene::Side::Double;
        auto mesh = std::make_shared<scene::Mesh>(geometry, material);
        mesh->frustumCulled = false;
        applyTransform(*mesh, image, delta);
        PanelEntry entry{
            mesh,         material,   std::move(geometry), image,          texture, size->width,
            size->height, m_distance, kPanelGridColumns,   kPanelGridRows, delta};
        entries.emplace(i, std::move(entry));
        if (staged)
            added.push_back(mesh);
    }
    if (!added.empty())
        addToScene(added);
}

void CameraImagePanelsMeshManager::rebuildAllFrames()
{
    std::vector<kestrum::common::LidarFrameKey> keys;
    for (const auto &[key, textures] : m_textures)
        keys.push_back(key);
    for (const auto &key : keys)
        rebuildFrame(key);
}

void CameraImagePanelsMeshManager::applyTransform(
    scene::Mesh &mesh, const kestrum::common::LidarCameraImage &image,
    const std::optional<CameraCalibrationDelta> &delta) const
{
    const auto transform = computeCameraImagePanelTransform(
        image, m_rotationCorrection,
        delta ? std::optional<Eigen::Vector3d>(delta->first) : std::nullopt,
        delta ? std::optional<Eigen::Quaterniond>(delta->second) : std::nullopt);
    mesh.setPosition(transform.position.cast<float>());
    mesh.setQuaternion(transform.orientation.cast<float>());
    mesh.updateMatrix();
    mesh.updateMatrixWorld();
}

std::optional<CameraCalibrationDelta>
CameraImagePanelsMeshManager::deltaFor(const kestrum::common::LidarCameraImage &image) const
{
    const auto found = m_calibrationDeltas.find(kestrum::common::strUid(image.sensorId));
    if (found == m_calibrationDeltas.end())
        return std::nullopt;
    return found->second;
}

SceneObjects CameraImagePanelsMeshManager::activePanelObjects(
    const std::vector<kestrum::common::LidarFrameKey> &frames) const
{
    SceneObjects objects;
    for (const auto &frame : frames) {
        const auto entries = m_entries.find(frame);
        if (entries == m_entries.end())
            continue;
        for (const auto &[index, entry] : entries->second)
            objects.push_back(entry.mesh);
    }
    return objects;
}

} // namespace annotation_editor
