#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"

#include <QDebug>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace annotation_editor {

Reusable3dCanvasController::Reusable3dCanvasController(QObject *parent) : QObject(parent)
{
    m_tickTimer.setSingleShot(true);
    m_tickTimer.setInterval(kFrameIntervalMs);
    connect(&m_tickTimer, &QTimer::timeout, this, [this] {
        if (!m_disposed && m_renderRequestedForNextTick)
            runPass();
    });
}

Reusable3dCanvasController::~Reusable3dCanvasController() = default;

void Reusable3dCanvasController::setReady()
{
    if (m_state != State::Initializing)
        return;
    m_state = State::Ready;
    Q_EMIT stateChanged();
    render();
}

void Reusable3dCanvasController::setFailed(const QString &message)
{
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_errorMessage = message;
    qWarning().noquote() << "3D canvas set-up failed:" << message;
    Q_EMIT stateChanged();
}

void Reusable3dCanvasController::addClients(
    const std::vector<std::shared_ptr<Reusable3dCanvasClient>> &clients)
{
    for (const auto &client : clients)
        if (client)
            m_clients.push_back(client);
    std::stable_sort(m_clients.begin(), m_clients.end(),
                     [](const auto &a, const auto &b) { return a->drawOrder < b->drawOrder; });
}

void Reusable3dCanvasController::addClient(const std::shared_ptr<Reusable3dCanvasClient> &client)
{
    addClients({client});
}

void Reusable3dCanvasController::removeClients(
    const std::vector<std::shared_ptr<Reusable3dCanvasClient>> &clients)
{
    for (const auto &client : clients) {
        if (!client)
            continue;
        const auto it = std::find(m_clients.begin(), m_clients.end(), client);
        if (it != m_clients.end())
            m_clients.erase(it);
    }
    if (m_state == State::Ready)
        render();
}

void Reusable3dCanvasController::removeClient(const std::shared_ptr<Reusable3dCanvasClient> &client)
{
    removeClients({client});
}

void Reusable3dCanvasController::render()
{
    if (m_disposed || m_renderScheduled || m_state != State::Ready)
        return;
    m_renderScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_renderScheduled = false;
            if (!m_disposed)
                runPass();
        },
        Qt::QueuedConnection);
}

void Reusable3dCanvasController::requestNextTickRender()
{
    if (m_disposed)
        return;
    m_renderRequestedForNextTick = true;
    if (!m_tickTimer.isActive())
        m_tickTimer.start();
}

void Reusable3dCanvasController::dispose()
{
    m_disposed = true;
    m_renderRequestedForNextTick = false;
    m_tickTimer.stop();
}

void Reusable3dCanvasController::registerSurface(QWidget *surface)
{
    if (std::find(m_surfaces.begin(), m_surfaces.end(), surface) == m_surfaces.end())
        m_surfaces.emplace_back(surface);
}

void Reusable3dCanvasController::unregisterSurface(QWidget *surface)
{
    std::erase_if(m_surfaces, [surface](const QPointer<QWidget> &s) { return !s || s == surface; });
}

void Reusable3dCanvasController::runPass()
{
    m_renderRequestedForNextTick = false;
    ++m_passCount;
    for (const auto &surface : m_surfaces)
        if (surface)
            surface->update();
    Q_EMIT passRan();
}

int Reusable3dCanvasController::drawClientsOn(QWidget &surface,
                                              Reusable3dCanvasDrawTarget &target) const
{
    target.clearAll();
    // A surface scrolled or clipped out of sight draws nothing.
    if (surface.visibleRegion().isEmpty())
        return 0;
    const QWidget *window = surface.window();
    const QPoint surfaceInWindow = surface.mapTo(window, QPoint(0, 0));
    const double surfaceHeight = surface.height();
    const QRectF surfaceRect(0, 0, surface.width(), surfaceHeight);
    int drawn = 0;
    for (const auto &clientPointer : m_clients) {
        auto &client = *clientPointer;
        if (!client.enabled || !client.cameraRenderingInfo || !client.scene)
            continue;
        try {
            // A view that is gone, belongs to another surface or is hidden is skipped.
            QWidget *view = client.contextProvider ? client.contextProvider() : nullptr;
            if (!view || (view != &surface && !surface.isAncestorOf(view)))
                continue;
            if (!view->isVisibleTo(&surface))
                continue;
            const auto &info = client.cameraRenderingInfo->viewportInfo;
            const QRectF global = info.visibleRect().value_or(
                QRectF(info.left(), info.top(), info.width(), info.height()));
            const double w = global.width();
            const double h = global.height();
            if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
                continue;
            const double localLeft = global.left() - surfaceInWindow.x();
            const double localTop = global.top() - surfaceInWindow.y();
            const QRectF viewport(localLeft, surfaceHeight - (localTop + h), w, h);
            // The scissor keeps the client inside its view's widget and the surface.
            const QRect viewRect(view->mapTo(&surface, QPoint(0, 0)), view->size());
            const QRectF clip = QRectF(localLeft, localTop, w, h)
                                    .intersected(QRectF(viewRect))
                                    .intersected(surfaceRect);
            if (clip.isEmpty())
                continue;
            const QRectF scissor(clip.left(), surfaceHeight - clip.bottom(), clip.width(),
                                 clip.height());
            target.setViewportAndScissor(viewport, scissor);
            target.drawClient(client);
            ++drawn;
        } catch (const std::exception &error) {
            qWarning().noquote() << "3D canvas client failed to draw:" << error.what();
        } catch (...) {
            qWarning().noquote() << "3D canvas client failed to draw";
        }
    }
    return drawn;
}

} // namespace annotation_editor
