#pragma once

#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "scene/math/scene_math.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace scene {
class Mesh;
}

namespace annotation_editor {

struct Reusable3dCanvasClient;

// What a Render3dContentView shows: the caller builds a scene and camera and returns the canvas
// client that draws them, and asks for a render whenever its content changed.
class Render3dContentViewRenderer
{
public:
    virtual ~Render3dContentViewRenderer() = default;

    // Builds the scene and camera; the client's contextProvider must be the given one.
    [[nodiscard]] virtual std::shared_ptr<Reusable3dCanvasClient>
    initialize(std::function<QWidget *()> contextProvider) = 0;
    // After every viewport update of the view; renderers re-aim their cameras here.
    virtual void onViewportChanged() {}
    // Asks the bound view to render; nothing while unbound.
    void requestRender() const;

private:
    friend class Render3dContentView;
    std::function<void()> m_renderCallback;
};

// A small 3D scene of its own on the page's reusable canvas: binds a renderer's client, keeps
// its viewport on the view's rectangle in the window and renders when the renderer, the
// rectangle or the visibility changes.
class Render3dContentView final : public Reusable3dCanvasSurface
{
    Q_OBJECT

public:
    Render3dContentView(std::shared_ptr<Render3dContentViewRenderer> renderer,
                        const QString &debugLabel, QWidget *parent = nullptr);
    ~Render3dContentView() override;

    // A different renderer replaces the binding and the client.
    void setRenderer(std::shared_ptr<Render3dContentViewRenderer> renderer);
    [[nodiscard]] const std::shared_ptr<Reusable3dCanvasClient> &client() const { return m_client; }

protected:
    void beforeClientsDrawn() override;
    void onCanvasChanged(Reusable3dCanvasController *previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void bindRenderer();
    void unbindRenderer();
    // True when the rectangle in the window changed.
    bool updateViewport();
    void requestCanvasRender();

    std::shared_ptr<Render3dContentViewRenderer> m_renderer;
    std::shared_ptr<Reusable3dCanvasClient> m_client;
    std::optional<QRectF> m_lastRect;
};

// Small markers for ray and edited-point displays: a 0.2 box of an unlit colour at a position.
[[nodiscard]] std::shared_ptr<scene::Mesh> pointMarkerObject(const scene::Vec3 &position,
                                                             std::uint32_t argb = 0xFFFFFFFF);

} // namespace annotation_editor
