#include "annotation_editor/shared_gpu_canvas/shared_canvas_controller.h"

#include "annotation_editor/shared_gpu_canvas/viewport_client.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/line.h"

#include <algorithm>
#include <stdexcept>

namespace annotation_editor::gpu_canvas {

namespace {

constexpr double kCanvasPerspectiveFovDegrees = 45.83662361046284; // 0.8 rad

// The client's renderer camera of the asked type. A client may change its camera type: a cached
// camera of the other type leaves the client's scene and a new one takes its place.
template <typename RendererCamera, typename Make>
RendererCamera &canvasClientCameraOf(std::shared_ptr<scene::Camera> &cached, scene::Scene &scene,
                                     Make make)
{
    if (auto typed = std::dynamic_pointer_cast<RendererCamera>(cached))
        return *typed;
    if (cached)
        cached->removeFromParent();
    std::shared_ptr<RendererCamera> made = make();
    cached = made;
    scene.add(made);
    return *made;
}

std::shared_ptr<scene::BufferAttribute> polylinePositions(const std::vector<scene::Vec3> &points)
{
    std::vector<float> values;
    values.reserve(points.size() * 3);
    for (const auto &p : points) {
        values.push_back(p.x());
        values.push_back(p.y());
        values.push_back(p.z());
    }
    return scene::BufferAttribute::fromFloats(values, 3);
}

scene::Vec4 colourVector(const scene::Color &c)
{
    return {c.r, c.g, c.b, c.a};
}

bool matricesEqualForCanvas(const scene::Mat4 &a, const scene::Mat4 &b)
{
    for (int i = 0; i < 16; ++i)
        if (!(a.data()[i] == b.data()[i])) // NaN counts as different
            return false;
    return true;
}

} // namespace

GlPolylineHandle::GlPolylineHandle(scene::Scene &scene,
                                   std::shared_ptr<const PolylineDescriptor> descriptor)
    : m_descriptor(std::move(descriptor)), m_geometry(std::make_shared<scene::BufferGeometry>()),
      m_material(std::make_shared<scene::ShaderMaterial>())
{
    static const std::vector<scene::Vec3> noPoints;
    m_geometry->setAttribute(
        "position", polylinePositions(m_descriptor->points ? *m_descriptor->points : noPoints));
    m_material->uniforms["uColor"] = colourVector(m_descriptor->color);
    m_material->uniforms["uFlipY"] = 1.0f;
    m_material->vertexShader = R"(
uniform float uFlipY;
void main() {
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
    gl_Position.y *= uFlipY;
})";
    m_material->fragmentShader = R"(
uniform vec4 uColor;
void main() {
    gl_FragColor = uColor;
})";
    m_line = std::make_shared<scene::Line>(m_geometry, m_material);
    m_line->matrixAutoUpdate = false;
    m_line->setMatrix(m_descriptor->transform);
    m_line->visible = m_descriptor->visible;
    m_line->renderOrder = m_descriptor->renderOrder;
    m_line->frustumCulled = false;
    scene.add(m_line);
}

void GlPolylineHandle::applyUpdate(const std::shared_ptr<const PolylineDescriptor> &descriptor)
{
    if (descriptor == m_descriptor)
        return;
    if (!matricesEqualForCanvas(m_descriptor->transform, descriptor->transform))
        m_line->setMatrix(descriptor->transform);
    m_line->visible = descriptor->visible;
    m_line->renderOrder = descriptor->renderOrder;
    if (!(descriptor->color == m_descriptor->color)) {
        m_material->uniforms["uColor"] = colourVector(descriptor->color);
        m_material->markChanged();
    }
    if (descriptor->points != m_descriptor->points) {
        static const std::vector<scene::Vec3> noPoints;
        m_geometry->setAttribute(
            "position", polylinePositions(descriptor->points ? *descriptor->points : noPoints));
    }
    m_descriptor = descriptor;
}

void GlPolylineHandle::release()
{
    m_line->removeFromParent();
    m_geometry->dispose();
    m_material->dispose();
}

GlCanvasBackend::GlCanvasBackend() = default;

GlCanvasBackend::~GlCanvasBackend()
{
    dispose();
}

void GlCanvasBackend::initialize(int width, int height, double)
{
    m_renderer = std::make_unique<scene::GlRenderer>();
    m_renderer->autoClear = false;
    // The canvas speaks device pixels already: the renderer must not scale them again.
    m_renderer->setPixelRatio(1);
    m_renderer->setSize(width, height);
    m_targetHeight = height;
    m_initialized = true;
}

void GlCanvasBackend::assertInitialized() const
{
    if (!m_initialized)
        throw std::logic_error("GlCanvasBackend not initialized. Call initialize() first.");
}

void GlCanvasBackend::resize(int width, int height)
{
    assertInitialized();
    m_targetHeight = height;
    m_renderer->setSize(width, height);
}

void GlCanvasBackend::renderClients(const std::vector<BaseViewportClient *> &clients)
{
    assertInitialized();
    for (auto *client : clients)
        syncClientData(*client);
    m_renderer->setScissorTest(false);
    m_renderer->setClearColor(scene::Color{0, 0, 0, 0});
    m_renderer->clear(true, true, true);
    for (const auto *client : clients)
        renderClient(*client);
}

void GlCanvasBackend::syncClientData(BaseViewportClient &client)
{
    auto &data = m_clientData[client.id()];
    if (!data.scene)
        data.scene = std::make_shared<scene::Scene>();

    if (const auto *ortho = std::get_if<OrthographicCamera>(&client.camera())) {
        auto &camera =
            canvasClientCameraOf<scene::OrthographicCamera>(data.camera, *data.scene, [] {
                return std::make_shared<scene::OrthographicCamera>(-2, 2, 1.5f, -1.5f, -10.0f,
                                                                   10.0f);
            });
        camera.left = ortho->left();
        camera.right = ortho->right();
        camera.top = ortho->top();
        camera.bottom = ortho->bottom();
        camera.near = ortho->near();
        camera.far = OrthographicCamera::kFar;
        camera.setPosition(0, 0, 0);
        camera.setRotation(0, 0, 0);
        camera.updateProjectionMatrix();
    } else if (const auto *perspective = std::get_if<PerspectiveCamera>(&client.camera())) {
        auto &camera = canvasClientCameraOf<scene::PerspectiveCamera>(data.camera, *data.scene, [] {
            return std::make_shared<scene::PerspectiveCamera>(75.0f, 1.0f, 0.1f, 1000.0f);
        });
        camera.fov = static_cast<float>(kCanvasPerspectiveFovDegrees);
        camera.aspect = perspective->aspect();
        camera.near = PerspectiveCamera::kNear;
        camera.far = PerspectiveCamera::kFar;
        camera.setRotation(0, 0, 0);
        camera.setUp(scene::Vec3(0, 1, 0));
        camera.setPosition(perspective->position());
        camera.lookAt(perspective->target());
        camera.updateProjectionMatrix();
        camera.updateMatrixWorld();
    }

    std::vector<std::shared_ptr<const PolylineDescriptor>> polylines;
    for (const auto &renderable : client.renderables)
        if (auto polyline = std::dynamic_pointer_cast<const PolylineDescriptor>(renderable))
            polylines.push_back(std::move(polyline));
    const std::size_t kept = std::min(polylines.size(), data.handles.size());
    for (std::size_t i = 0; i < kept; ++i)
        data.handles[i]->applyUpdate(polylines[i]);
    for (std::size_t i = kept; i < data.handles.size(); ++i)
        data.handles[i]->release();
    data.handles.resize(kept);
    for (std::size_t i = kept; i < polylines.size(); ++i)
        data.handles.push_back(std::make_unique<GlPolylineHandle>(*data.scene, polylines[i]));
}

void GlCanvasBackend::renderClient(const BaseViewportClient &client)
{
    const auto it = m_clientData.find(client.id());
    if (it == m_clientData.end() || !it->second.camera)
        return;
    const QRectF viewport = client.viewport();
    const double row = m_targetHeight - viewport.top() - viewport.height();
    const auto x = static_cast<float>(viewport.left());
    const auto y = static_cast<float>(row);
    const auto w = static_cast<float>(viewport.width());
    const auto h = static_cast<float>(viewport.height());
    m_renderer->setViewport(x, y, w, h);
    m_renderer->setScissor(x, y, w, h);
    m_renderer->setScissorTest(true);
    m_renderer->setClearColor(client.clearColor());
    m_renderer->clear(true, true, true);
    m_renderer->render(*it->second.scene, *it->second.camera);
}

void GlCanvasBackend::clientRemoved(const BaseViewportClient &client)
{
    const auto it = m_clientData.find(client.id());
    if (it == m_clientData.end())
        return;
    for (const auto &handle : it->second.handles)
        handle->release();
    if (it->second.camera)
        it->second.camera->removeFromParent();
    m_clientData.erase(it);
}

void GlCanvasBackend::dispose()
{
    if (!m_initialized)
        return;
    for (auto &[id, data] : m_clientData)
        for (const auto &handle : data.handles)
            handle->release();
    m_clientData.clear();
    m_renderer->release();
    m_renderer.reset();
    m_initialized = false;
}

bool GlCanvasBackend::hasClientData(const QString &clientId) const
{
    return m_clientData.contains(clientId);
}

std::vector<const GlPolylineHandle *> GlCanvasBackend::handlesOf(const QString &clientId) const
{
    std::vector<const GlPolylineHandle *> handles;
    const auto it = m_clientData.find(clientId);
    if (it != m_clientData.end())
        for (const auto &handle : it->second.handles)
            handles.push_back(handle.get());
    return handles;
}

std::unique_ptr<SharedCanvasController> SharedCanvasController::create(int width, int height,
                                                                       double devicePixelRatio,
                                                                       BackendPreference preference)
{
    const BackendType type = selectBackend(preference);
    auto backend = createBackend(type);
    backend->initialize(width, height, devicePixelRatio);
    return std::make_unique<SharedCanvasController>(std::move(backend), type);
}

BackendType SharedCanvasController::selectBackend(BackendPreference preference)
{
    switch (preference) {
    case BackendPreference::forceGl:
        return BackendType::gl;
    case BackendPreference::automatic:
        return isWebGpuSupported() ? BackendType::webGpu : BackendType::gl;
    case BackendPreference::forceWebGpu:
        if (!isWebGpuSupported())
            throw std::runtime_error("WebGPU is not supported in this browser");
        return BackendType::webGpu;
    }
    return BackendType::gl;
}

std::unique_ptr<RenderingBackend> SharedCanvasController::createBackend(BackendType type)
{
    if (type == BackendType::webGpu)
        throw std::runtime_error("WebGPU is only available on web platforms");
    return std::make_unique<GlCanvasBackend>();
}

SharedCanvasController::SharedCanvasController(std::unique_ptr<RenderingBackend> backend,
                                               BackendType type)
    : m_backend(std::move(backend)), m_type(type)
{}

SharedCanvasController::~SharedCanvasController() = default;

void SharedCanvasController::registerClient(BaseViewportClient *client)
{
    m_clients.push_back(client);
}

void SharedCanvasController::unregisterClient(BaseViewportClient *client)
{
    m_backend->clientRemoved(*client);
    std::erase(m_clients, client);
}

void SharedCanvasController::renderFrame()
{
    std::vector<BaseViewportClient *> drawn;
    for (auto *client : m_clients)
        if (client->width() >= 1 && client->height() >= 1)
            drawn.push_back(client);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto *a, const auto *b) { return a->zIndex() < b->zIndex(); });
    m_backend->renderClients(drawn);
}

void SharedCanvasController::dispose()
{
    m_backend->dispose();
}

} // namespace annotation_editor::gpu_canvas
