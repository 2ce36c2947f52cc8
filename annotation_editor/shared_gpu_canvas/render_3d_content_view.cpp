#include "annotation_editor/shared_gpu_canvas/render_3d_content_view.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <QMoveEvent>
#include <QResizeEvent>

namespace annotation_editor {

void Render3dContentViewRenderer::requestRender() const
{
    if (m_renderCallback)
        m_renderCallback();
}

Render3dContentView::Render3dContentView(std::shared_ptr<Render3dContentViewRenderer> renderer,
                                         const QString &debugLabel, QWidget *parent)
    : Reusable3dCanvasSurface(parent), m_renderer(std::move(renderer))
{
    setObjectName(QStringLiteral("Render3dContentView: ") + debugLabel);
    bindRenderer();
}

Render3dContentView::~Render3dContentView()
{
    unbindRenderer();
}

void Render3dContentView::bindRenderer()
{
    if (!m_renderer || m_client)
        return;
    m_renderer->m_renderCallback = [this] { requestCanvasRender(); };
    m_client = m_renderer->initialize([this] { return static_cast<QWidget *>(this); });
    if (!m_client)
        return;
    m_lastRect.reset();
    updateViewport();
    if (controller())
        controller()->addClient(m_client);
}

void Render3dContentView::unbindRenderer()
{
    if (m_renderer)
        m_renderer->m_renderCallback = nullptr;
    if (m_client && controller())
        controller()->removeClient(m_client);
    m_client.reset();
}

void Render3dContentView::setRenderer(std::shared_ptr<Render3dContentViewRenderer> renderer)
{
    if (renderer == m_renderer)
        return;
    unbindRenderer();
    m_renderer = std::move(renderer);
    bindRenderer();
    requestCanvasRender();
}

void Render3dContentView::onCanvasChanged(Reusable3dCanvasController *previous)
{
    if (m_client && previous)
        previous->removeClient(m_client);
    if (m_client && controller()) {
        controller()->addClient(m_client);
        requestCanvasRender();
    }
}

bool Render3dContentView::updateViewport()
{
    if (!m_client || !m_client->cameraRenderingInfo)
        return false;
    const QRectF rect(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
    if (m_lastRect == rect)
        return false;
    m_lastRect = rect;
    m_client->cameraRenderingInfo->updateFromRect(std::nullopt, rect);
    m_client->cameraRenderingInfo->onCameraAspectChanged();
    m_renderer->onViewportChanged();
    return true;
}

void Render3dContentView::beforeClientsDrawn()
{
    // Scrolling an ancestor moves the view in the window without telling it.
    updateViewport();
}

void Render3dContentView::resizeEvent(QResizeEvent *event)
{
    Reusable3dCanvasSurface::resizeEvent(event);
    if (updateViewport())
        requestCanvasRender();
}

void Render3dContentView::moveEvent(QMoveEvent *event)
{
    Reusable3dCanvasSurface::moveEvent(event);
    if (updateViewport())
        requestCanvasRender();
}

void Render3dContentView::showEvent(QShowEvent *event)
{
    Reusable3dCanvasSurface::showEvent(event);
    requestCanvasRender();
}

void Render3dContentView::requestCanvasRender()
{
    if (controller() && controller()->state() == Reusable3dCanvasController::State::Ready)
        controller()->render();
}

std::shared_ptr<scene::Mesh> pointMarkerObject(const scene::Vec3 &position, std::uint32_t argb)
{
    auto material = std::make_shared<scene::MeshBasicMaterial>();
    material->color = scene::Color{((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f,
                                   (argb & 0xff) / 255.0f, ((argb >> 24) & 0xff) / 255.0f};
    auto mesh = std::make_shared<scene::Mesh>(scene::makeBoxGeometry(0.2f, 0.2f, 0.2f), material);
    mesh->setPosition(position);
    return mesh;
}

} // namespace annotation_editor
