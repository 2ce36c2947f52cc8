#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace scene {
class BufferGeometry;
class Camera;
class GlRenderer;
class Line;
class Scene;
class ShaderMaterial;
} // namespace scene

namespace annotation_editor::gpu_canvas {

class BaseViewportClient;
class PolylineDescriptor;

enum class BackendPreference { automatic, forceWebGpu, forceGl };
enum class BackendType { webGpu, gl };

// Draws the viewport clients of a shared GPU canvas. Sizes are device pixels.
class RenderingBackend
{
public:
    virtual ~RenderingBackend() = default;
    virtual void initialize(int width, int height, double devicePixelRatio) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void renderClients(const std::vector<BaseViewportClient *> &clients) = 0;
    virtual void clientRemoved(const BaseViewportClient &client) = 0;
    virtual void dispose() = 0;
};

// One polyline of a client on the GL backend: its line, geometry and colour material.
class GlPolylineHandle
{
public:
    GlPolylineHandle(scene::Scene &scene, std::shared_ptr<const PolylineDescriptor> descriptor);
    // Updates only what changed: the matrix when an entry differs, the colour when it differs,
    // the geometry when the points list is another object.
    void applyUpdate(const std::shared_ptr<const PolylineDescriptor> &descriptor);
    // Takes the line out of the scene and frees its geometry and material.
    void release();

    [[nodiscard]] const std::shared_ptr<scene::Line> &line() const { return m_line; }
    [[nodiscard]] const std::shared_ptr<scene::BufferGeometry> &geometry() const
    {
        return m_geometry;
    }
    [[nodiscard]] const std::shared_ptr<scene::ShaderMaterial> &material() const
    {
        return m_material;
    }

private:
    std::shared_ptr<const PolylineDescriptor> m_descriptor;
    std::shared_ptr<scene::BufferGeometry> m_geometry;
    std::shared_ptr<scene::ShaderMaterial> m_material;
    std::shared_ptr<scene::Line> m_line;
};

// The OpenGL backend: one renderer on the current context, one scene and one renderer camera
// per client, each client cleared to its colour and drawn inside its own viewport. The
// renderer draws into whatever target it is given (a widget's framebuffer or a render target).
class GlCanvasBackend final : public RenderingBackend
{
public:
    GlCanvasBackend();
    ~GlCanvasBackend() override;

    void initialize(int width, int height, double devicePixelRatio) override;
    void resize(int width, int height) override;
    void renderClients(const std::vector<BaseViewportClient *> &clients) override;
    void clientRemoved(const BaseViewportClient &client) override;
    void dispose() override;

    [[nodiscard]] bool initialized() const { return m_initialized; }
    // Null before initialize and after dispose.
    [[nodiscard]] scene::GlRenderer *renderer() const { return m_renderer.get(); }
    [[nodiscard]] bool hasClientData(const QString &clientId) const;
    // The lines of a client, in renderable order; empty without data.
    [[nodiscard]] std::vector<const GlPolylineHandle *> handlesOf(const QString &clientId) const;

private:
    struct ClientData
    {
        std::shared_ptr<scene::Scene> scene;
        std::shared_ptr<scene::Camera> camera;
        std::vector<std::unique_ptr<GlPolylineHandle>> handles;
    };

    void assertInitialized() const;
    void syncClientData(BaseViewportClient &client);
    void renderClient(const BaseViewportClient &client);

    bool m_initialized = false;
    std::unique_ptr<scene::GlRenderer> m_renderer;
    std::map<QString, ClientData> m_clientData;
    int m_targetHeight = 0;
};

// Holds a shared GPU canvas's backend and its viewport clients, and renders all clients of a
// frame when asked.
class SharedCanvasController
{
public:
    // Chooses and initializes the backend (the GL context must be current). Throws
    // std::runtime_error when the choice cannot be served here.
    [[nodiscard]] static std::unique_ptr<SharedCanvasController>
    create(int width, int height, double devicePixelRatio, BackendPreference preference);
    [[nodiscard]] static BackendType selectBackend(BackendPreference preference);
    [[nodiscard]] static bool isWebGpuSupported() { return false; }
    [[nodiscard]] static std::unique_ptr<RenderingBackend> createBackend(BackendType type);

    SharedCanvasController(std::unique_ptr<RenderingBackend> backend, BackendType type);
    ~SharedCanvasController();

    void registerClient(BaseViewportClient *client);
    void unregisterClient(BaseViewportClient *client);
    // The clients of at least 1 x 1 device pixels, by ascending zIndex (ties in registration
    // order).
    void renderFrame();
    void dispose();

    [[nodiscard]] RenderingBackend &backend() const { return *m_backend; }
    [[nodiscard]] BackendType backendType() const { return m_type; }
    [[nodiscard]] const std::vector<BaseViewportClient *> &clients() const { return m_clients; }

private:
    std::unique_ptr<RenderingBackend> m_backend;
    BackendType m_type;
    std::vector<BaseViewportClient *> m_clients;
};

} // namespace annotation_editor::gpu_canvas
