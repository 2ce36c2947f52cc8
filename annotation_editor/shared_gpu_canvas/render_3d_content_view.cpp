#include "annotation_editor/shared_gpu_canvas/render_3d_content_view.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "board/bloc/board_bloc.h"
#include "board/view/board_view.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <QDebug>
#include <QMoveEvent>
#include <QResizeEvent>

#include <stdexcept>

namespace annotation_editor {

namespace {

// The content view's GL surface: refreshes the view's viewport before each pass and tells the
// view when the canvas above changes.
class ContentViewSurface final : public Reusable3dCanvasSurface
{
public:
    ContentViewSurface(QWidget *view, std::function<void()> beforeDraw,
                       std::function<void(Reusable3dCanvasController *)> canvasChanged)
        : Reusable3dCanvasSurface(view), m_beforeDraw(std::move(beforeDraw)),
          m_canvasChanged(std::move(canvasChanged))
    {}

protected:
    void beforeClientsDrawn() override { m_beforeDraw(); }
    void onCanvasChanged(Reusable3dCanvasController *previous) override
    {
        m_canvasChanged(previous);
    }

private:
    std::function<void()> m_beforeDraw;
    std::function<void(Reusable3dCanvasController *)> m_canvasChanged;
};

} // namespace

void Render3dContentViewRenderer::requestRender() const
{
    if (m_renderCallback)
        m_renderCallback();
}

Render3dContentView::Render3dContentView(std::shared_ptr<Render3dContentViewRenderer> renderer,
                                         const QString &debugLabel, QWidget *parent)
    : QWidget(parent), m_renderer(std::move(renderer)),
      m_surface(new ContentViewSurface(
          this, [this] { updateViewport(true); },
          [this](Reusable3dCanvasController *previous) { onCanvasChanged(previous); }))
{
    setObjectName(QStringLiteral("Render3dContentView: ") + debugLabel);
    setAttribute(Qt::WA_NoSystemBackground);
    m_surface->setGeometry(rect());
    bindRenderer();
}

Render3dContentView::~Render3dContentView()
{
    m_boardSubscription.cancel();
    unbindRenderer();
    delete m_surface;
    m_surface = nullptr;
}

Reusable3dCanvasController *Render3dContentView::controller() const
{
    return m_surface ? m_surface->controller() : nullptr;
}

void Render3dContentView::bindRenderer()
{
    if (!m_renderer || m_client)
        return;
    m_renderer->m_renderCallback = [this] { requestCanvasRender(); };
    QPointer<QWidget> surface(m_surface);
    m_client = m_renderer->initialize([surface] { return surface.data(); });
    if (!m_client)
        return;
    m_lastPlacement.reset();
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

void Render3dContentView::setBoardBloc(board::BoardBloc *bloc)
{
    m_givenBoard = bloc;
    followBoard();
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

Render3dContentView::Placement Render3dContentView::currentPlacement() const
{
    const QWidget *top = window();
    Placement placement;
    placement.rect = QRectF(QPointF(mapTo(top, QPoint(0, 0))), QSizeF(size()));
    // Every board the view lies in clips it.
    for (const QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (!qobject_cast<const board::BoardView *>(ancestor))
            continue;
        const QRectF boardRect(QPointF(ancestor->mapTo(top, QPoint(0, 0))),
                               QSizeF(ancestor->size()));
        placement.windowBounds =
            placement.windowBounds ? placement.windowBounds->intersected(boardRect) : boardRect;
    }
    return placement;
}

bool Render3dContentView::updateViewport(bool deferSurfaceGeometry)
{
    const Placement placement = currentPlacement();
    if (m_lastPlacement == placement)
        return false;
    m_lastPlacement = placement;
    if (deferSurfaceGeometry) {
        // Not while the surface paints: move it after, and draw again there.
        QMetaObject::invokeMethod(
            this,
            [this] {
                placeSurface();
                requestCanvasRender();
            },
            Qt::QueuedConnection);
    } else {
        placeSurface();
    }
    if (!m_client || !m_client->cameraRenderingInfo)
        return true;
    // Nothing of the view shows through its board: the camera keeps its last view.
    if (placement.windowBounds && !placement.windowBounds->intersects(placement.rect))
        return true;
    try {
        m_client->cameraRenderingInfo->updateFromRect(placement.windowBounds, placement.rect);
        m_client->cameraRenderingInfo->onCameraAspectChanged();
        m_renderer->onViewportChanged();
    } catch (const std::exception &error) {
        qWarning().noquote() << objectName() << "cannot follow its viewport:" << error.what();
    }
    return true;
}

void Render3dContentView::placeSurface()
{
    if (!m_surface)
        return;
    const Placement placement = m_lastPlacement.value_or(currentPlacement());
    const QRectF visible = placement.windowBounds
                               ? placement.windowBounds->intersected(placement.rect)
                               : placement.rect;
    const QRect local = visible.translated(-placement.rect.topLeft()).toAlignedRect();
    if (local.isEmpty()) {
        m_surface->hide();
        return;
    }
    m_surface->setGeometry(local);
    m_surface->show();
}

void Render3dContentView::followBoard()
{
    board::BoardBloc *target = m_givenBoard.data();
    for (QWidget *ancestor = parentWidget(); !target && ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto *boardView = qobject_cast<board::BoardView *>(ancestor))
            target = &boardView->bloc();
    }
    if (target == m_followedBoard.data())
        return;
    m_boardSubscription.cancel();
    m_followedBoard = target;
    m_lastBoardTransformation.reset();
    if (!target)
        return;
    if (const auto *transformation = board::transformationOf(target->state()))
        m_lastBoardTransformation = *transformation;
    m_boardSubscription = target->listen(this, [this](const board::BoardState &state) {
        std::optional<board::BoardTransformation> now;
        if (const auto *transformation = board::transformationOf(state))
            now = *transformation;
        if (now == m_lastBoardTransformation)
            return;
        m_lastBoardTransformation = now;
        // The board view places its widgets from the same state: look after it has.
        QMetaObject::invokeMethod(
            this, [this] { onBoardTransformationChanged(); }, Qt::QueuedConnection);
    });
}

void Render3dContentView::onBoardTransformationChanged()
{
    if (updateViewport())
        requestCanvasRender();
}

void Render3dContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (updateViewport())
        requestCanvasRender();
}

void Render3dContentView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (updateViewport())
        requestCanvasRender();
}

void Render3dContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followBoard();
    updateViewport();
    requestCanvasRender();
}

bool Render3dContentView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        followBoard();
    return QWidget::event(event);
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
