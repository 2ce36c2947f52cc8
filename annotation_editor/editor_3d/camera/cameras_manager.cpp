#include "annotation_editor/editor_3d/camera/cameras_manager.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "kestrum_common/cuboid/orthographic_camera_utils.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/raycaster.h"
#include "scene/math/plane.h"

#include <QDebug>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace annotation_editor {

namespace {

namespace pc = kestrum::common::pointcloud;

constexpr int kCameraLayer = 1;
constexpr std::array<pc::SideViewType, 3> kSideViewTypes{
    pc::SideViewType::left, pc::SideViewType::front, pc::SideViewType::top};

void applyCommonCameraParamsForManager(scene::Camera &camera)
{
    camera.setRotationOrder(scene::EulerOrder::ZYX);
    camera.setUp(scene::Vec3(0, 0, 1));
    camera.lookAt(scene::Vec3(1, 0, 0));
}

// The one place where a side-view camera of the cuboid helpers becomes a scene camera.
void copySideViewCameraToScene(const pc::OrthographicCamera &source,
                               scene::OrthographicCamera &target)
{
    target.setPosition(source.position.cast<float>());
    target.setQuaternion(source.rotation.cast<float>());
    target.left = static_cast<float>(source.left);
    target.right = static_cast<float>(source.right);
    target.top = static_cast<float>(source.top);
    target.bottom = static_cast<float>(source.bottom);
    target.near = static_cast<float>(source.nearPlane);
    target.far = static_cast<float>(source.farPlane);
    target.zoom = static_cast<float>(source.zoom);
    target.updateProjectionMatrix();
    target.updateMatrixWorld();
}

std::optional<scene::Vec3> groundHitThroughDeviceCoordinates(const scene::Camera &camera,
                                                             const scene::Vec2 &ndc,
                                                             const scene::Plane &ground)
{
    scene::Raycaster raycaster;
    raycaster.setFromCamera(ndc, camera);
    return raycaster.ray.intersectPlane(ground);
}

} // namespace

std::shared_ptr<scene::OrthographicCamera> createOrthographicCamera()
{
    auto camera = std::make_shared<scene::OrthographicCamera>();
    applyCommonCameraParamsForManager(*camera);
    camera->zoom = 1;
    camera->updateProjectionMatrix();
    return camera;
}

CamerasManager::CamerasManager(std::function<QWidget *()> contextProvider,
                               std::shared_ptr<scene::Scene> scene)
    : m_perspective(std::make_shared<scene::PerspectiveCamera>(
          kPerspectiveFov, std::numeric_limits<float>::quiet_NaN(), kPerspectiveNear,
          kPerspectiveFar)),
      m_orthographic(createOrthographicCamera())
{
    m_perspective->layers.enable(kCameraLayer);
    applyCommonCameraParamsForManager(*m_perspective);
    m_orthographic->layers.enable(kCameraLayer);

    m_primaryClient = std::make_shared<Reusable3dCanvasClient>();
    m_primaryClient->scene = scene;
    m_primaryClient->cameraRenderingInfo = std::make_shared<CameraRenderingInfo>(m_perspective);
    m_primaryClient->contextProvider = contextProvider;
    updatePrimaryViewport();
    for (int i = 0; i < 3; ++i) {
        auto client = std::make_shared<Reusable3dCanvasClient>();
        client->scene = scene;
        client->cameraRenderingInfo =
            std::make_shared<CameraRenderingInfo>(createOrthographicCamera());
        client->contextProvider = contextProvider;
        client->enabled = false;
        m_sideClients[static_cast<std::size_t>(i)] = std::move(client);
        updateSideViewport(i);
    }
}

CamerasManager::~CamerasManager() = default;

void CamerasManager::onWidgetRectChanged(const QRectF &rect)
{
    m_widgetRect = rect;
    updateAllViewports();
}

void CamerasManager::updateAllViewports()
{
    updatePrimaryViewport();
    for (int i = 0; i < 3; ++i)
        updateSideViewport(i);
}

void CamerasManager::updatePrimaryViewport()
{
    const double width =
        m_widgetRect.width() * (m_sideViewsEnabled ? kPrimaryWidthWithSideViews : 1);
    auto &info = *m_primaryClient->cameraRenderingInfo;
    info.viewportInfo.updateFromPointAndSize(m_widgetRect.left(), m_widgetRect.top(), width,
                                             m_widgetRect.height());
    info.onCameraAspectChanged();
    // The camera not in use keeps the aspect too, so a projection switch finds it current.
    if (info.camera != m_perspective) {
        m_perspective->aspect = static_cast<float>(info.viewportInfo.aspect());
        m_perspective->updateProjectionMatrix();
    }
}

void CamerasManager::updateSideViewport(int index)
{
    const double w = m_widgetRect.width();
    const double h = m_widgetRect.height();
    auto &info = *m_sideClients[static_cast<std::size_t>(index)]->cameraRenderingInfo;
    info.viewportInfo.updateFromPointAndSize(m_widgetRect.left() + kPrimaryWidthWithSideViews * w,
                                             m_widgetRect.top() + 0.9 * (index / 3.0) * h,
                                             (1 - kPrimaryWidthWithSideViews) * w, 0.9 * h / 3);
    info.onCameraAspectChanged();
}

void CamerasManager::showCuboidSideViews(const pc::PointCloudCuboid *cuboid, bool enabled)
{
    m_sideViewsEnabled = enabled;
    updateAllViewports();
    for (std::size_t i = 0; i < m_sideClients.size(); ++i) {
        auto &client = *m_sideClients[i];
        client.enabled = enabled;
        if (!cuboid)
            continue;
        auto &camera =
            static_cast<scene::OrthographicCamera &>(*client.cameraRenderingInfo->camera);
        pc::CameraRenderingInfo sideInfo;
        sideInfo.aspectRatio = client.cameraRenderingInfo->viewportInfo.aspect();
        pc::orthographic_camera_utils::positionCuboidCuboidSideView(sideInfo, *cuboid,
                                                                    kSideViewTypes[i]);
        copySideViewCameraToScene(sideInfo.camera, camera);
    }
}

std::vector<std::shared_ptr<CameraRenderingInfo>> CamerasManager::getActiveCameras() const
{
    std::vector<std::shared_ptr<CameraRenderingInfo>> cameras{m_primaryClient->cameraRenderingInfo};
    for (const auto &client : m_sideClients)
        if (client->enabled)
            cameras.push_back(client->cameraRenderingInfo);
    return cameras;
}

std::shared_ptr<CameraRenderingInfo> CamerasManager::primaryCamera() const
{
    return m_primaryClient->cameraRenderingInfo;
}

std::vector<std::shared_ptr<Reusable3dCanvasClient>>
CamerasManager::getAllReusable3dCanvasClients() const
{
    return {m_primaryClient, m_sideClients[0], m_sideClients[1], m_sideClients[2]};
}

void CamerasManager::applyPrimaryCameraState(const CameraState &state)
{
    if (const auto rotation = state.worldSpaceRotation())
        updateRotation(*rotation);
    updatePrimaryCameraPosition(state.position.cast<float>());
    updatePrimaryPerspectiveCameraFOV(state.primaryPerspectiveCameraFOV);
}

void CamerasManager::updateRotation(const Rotation &rotation)
{
    const float y = m_perspective->rotation().y;
    const scene::Euler euler{static_cast<float>(rotation.pitch), y,
                             static_cast<float>(rotation.yaw), scene::EulerOrder::ZYX};
    m_perspective->setRotation(euler);
    m_orthographic->setRotation(euler);
}

void CamerasManager::updatePrimaryCameraPosition(const scene::Vec3 &position)
{
    m_perspective->setPosition(position);
    m_orthographic->setPosition(position);
}

void CamerasManager::updatePrimaryPerspectiveCameraFOV(double degrees)
{
    m_perspective->fov = static_cast<float>(degrees);
    m_perspective->updateProjectionMatrix();
}

void CamerasManager::switchCameraForNewProjection(const CameraProjectionMode &mode)
{
    auto &info = *m_primaryClient->cameraRenderingInfo;
    if (const auto *poi = std::get_if<OrthographicCameraProjectionModeWithPoi>(&mode)) {
        setUpOrthographicWithPoi(poi->poiPosition, poi->poiSize, poi->zoom);
        info.camera = m_orthographic;
    } else if (const auto *topDown = std::get_if<TopDownOrthographicCameraProjectionMode>(&mode)) {
        setUpOrthographicForTopDown(*topDown);
        info.camera = m_orthographic;
    } else {
        info.camera = m_perspective;
    }
}

void CamerasManager::setUpOrthographicWithPoi(const scene::Vec3 &poi, double size, double zoom)
{
    const double d = (m_perspective->position() - poi).cast<double>().norm();
    const double h = 2 * d * std::tan(m_perspective->fov * std::numbers::pi / 180 / 2);
    const double aspect = m_primaryClient->cameraRenderingInfo->viewportInfo.aspect();
    m_orthographic->setPosition(m_perspective->position());
    m_orthographic->top = static_cast<float>(h / 2);
    m_orthographic->bottom = static_cast<float>(-h / 2);
    m_orthographic->left = static_cast<float>(-aspect * h / 2);
    m_orthographic->right = static_cast<float>(aspect * h / 2);
    m_orthographic->near = static_cast<float>(d - size - 2);
    m_orthographic->far = static_cast<float>(d + size + 5);
    m_orthographic->zoom = static_cast<float>(zoom);
    m_orthographic->updateProjectionMatrix();
}

void CamerasManager::setUpOrthographicForTopDown(
    const TopDownOrthographicCameraProjectionMode &mode)
{
    const double a = (mode.topPoi - mode.bottomPoi).cast<double>().norm();
    const double aspect = m_primaryClient->cameraRenderingInfo->viewportInfo.aspect();
    m_orthographic->setPosition(m_perspective->position());
    m_orthographic->top = static_cast<float>(a / 2);
    m_orthographic->bottom = static_cast<float>(-a / 2);
    m_orthographic->left = static_cast<float>(-aspect * a / 2);
    m_orthographic->right = static_cast<float>(aspect * a / 2);
    m_orthographic->zoom = static_cast<float>(mode.zoom);
    m_orthographic->near = -500;
    m_orthographic->far = 1000;
    m_orthographic->updateProjectionMatrix();
}

TopDownOrthographicCameraProjectionMode
topDownModeFromActiveCamera(const ActiveCamerasProvider &cameras, float groundHeight)
{
    auto &camera = *cameras.getActiveCameras().front()->camera;
    camera.updateMatrixWorld();
    const auto ground =
        scene::Plane::fromNormalAndPoint(scene::Vec3(0, 0, 1), scene::Vec3(0, 0, groundHeight));
    std::optional<scene::Vec3> bottom =
        groundHitThroughDeviceCoordinates(camera, scene::Vec2(0, -1), ground);
    std::optional<scene::Vec3> top =
        groundHitThroughDeviceCoordinates(camera, scene::Vec2(0, 1), ground);

    scene::Raycaster middle;
    middle.setFromCamera(scene::Vec2(0, 0), camera);
    const double cosine = std::clamp<double>(middle.ray.direction.normalized().z(), -1, 1);
    const double theta = std::acos(cosine);

    constexpr double pi = std::numbers::pi;
    std::optional<scene::Vec3> centre;
    if (theta >= 2 * pi / 3 || theta <= pi / 3) {
        centre = middle.ray.intersectPlane(ground);
    } else {
        const double e = 2 - std::abs(theta - pi / 2) / (pi / 6);
        std::optional<scene::Vec3> base;
        if (camera.position().z() > groundHeight) {
            base = bottom;
        } else {
            base = top;
            bottom = base;
            top.reset();
        }
        // An edge ray that misses the ground leaves nothing to extrapolate from: no centre.
        if (base) {
            scene::Vec3 cameraAtBase = camera.position();
            cameraAtBase.z() = base->z();
            const scene::Vec3 f = *base - cameraAtBase;
            centre = *base + static_cast<float>(e) * f;
        }
    }

    TopDownOrthographicCameraProjectionMode mode;
    if (!centre) {
        mode.bottomPoi = scene::Vec3(-50, 0, 0);
        mode.topPoi = scene::Vec3(50, 0, 0);
        return mode;
    }
    if (!top && !bottom)
        throw std::runtime_error("Bottom and Top poi not found");
    if (!top) {
        top = *centre + 1.5f * (*centre - *bottom);
    } else if (!bottom) {
        bottom = *centre + 1.5f * (*centre - *top);
    } else {
        const scene::Vec3 toBottom = *centre - *bottom;
        const scene::Vec3 toTop = *centre - *top;
        if (toTop.squaredNorm() / toBottom.squaredNorm() > 2.25f)
            top = *centre + 1.5f * toBottom;
        else if (toBottom.squaredNorm() / toTop.squaredNorm() > 2.25f)
            bottom = *centre + 1.5f * toTop;
    }
    mode.bottomPoi = *bottom;
    mode.topPoi = *top;
    return mode;
}

std::optional<TopDownOrthographicCameraProjectionMode>
tryTopDownModeFromActiveCamera(const ActiveCamerasProvider &cameras, float groundHeight)
{
    try {
        return topDownModeFromActiveCamera(cameras, groundHeight);
    } catch (const std::runtime_error &error) {
        qWarning() << "Top-down view not available:" << error.what();
        return std::nullopt;
    }
}

} // namespace annotation_editor
