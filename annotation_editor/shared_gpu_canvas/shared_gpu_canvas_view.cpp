#include "annotation_editor/shared_gpu_canvas/shared_gpu_canvas_view.h"

#include "annotation_editor/shared_gpu_canvas/viewport_client.h"
#include "scene/gl/gl_renderer.h"
#include "scene/widget/gl_widget_support.h"

#include <QDebug>
#include <QLabel>
#include <QOpenGLContext>
#include <QVBoxLayout>

#include <exception>

namespace annotation_editor::gpu_canvas {

SharedGpuCanvasView::SharedGpuCanvasView(BackendPreference preference, QWidget *content,
                                         ControllerReady onControllerReady, QWidget *parent)
    : QOpenGLWidget(parent), m_preference(preference),
      m_onControllerReady(std::move(onControllerReady)), m_content(content),
      m_errorView(new QLabel(this))
{
    // Transparent outside the viewports.
    setFormat(scene::sceneSurfaceFormat(format(), 0, 8));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_content)
        layout->addWidget(m_content);
    m_errorView->setAlignment(Qt::AlignCenter);
    m_errorView->setWordWrap(true);
    m_errorView->setAutoFillBackground(true);
    m_errorView->hide();
    layout->addWidget(m_errorView);
}

SharedGpuCanvasView::~SharedGpuCanvasView()
{
    // The viewport widgets below die after this object: they must not reach it then.
    for (const auto &widget : m_viewportWidgets)
        if (widget)
            widget->forgetCanvas();
    if (!m_controller)
        return;
    // The backend frees its GL objects with the context current.
    if (context() && context()->isValid())
        makeCurrent();
    m_controller->dispose();
    m_controller.reset();
}

SharedGpuCanvasView *SharedGpuCanvasView::canvasOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *canvas = qobject_cast<SharedGpuCanvasView *>(const_cast<QWidget *>(w)))
            return canvas;
    return nullptr;
}

void SharedGpuCanvasView::registerViewportWidget(SharedGpuViewportWidget *widget)
{
    m_viewportWidgets.emplace_back(widget);
}

void SharedGpuCanvasView::unregisterViewportWidget(SharedGpuViewportWidget *widget)
{
    std::erase_if(m_viewportWidgets,
                  [widget](const auto &registered) { return !registered || registered == widget; });
}

void SharedGpuCanvasView::requestRender()
{
    if (m_controller)
        update();
}

void SharedGpuCanvasView::showError(const QString &message)
{
    m_errorMessage = message.isEmpty() ? QStringLiteral("Unknown error") : message;
    m_errorView->setText(QStringLiteral("<b>Canvas Initialization Error</b><br>") +
                         m_errorMessage.toHtmlEscaped());
    if (m_content)
        m_content->hide();
    m_errorView->show();
}

void SharedGpuCanvasView::initializeGL()
{
    if (m_initializationStarted)
        return;
    m_initializationStarted = true;
    const double ratio = devicePixelRatioF();
    m_physicalWidth = static_cast<int>(width() * ratio);
    m_physicalHeight = static_cast<int>(height() * ratio);
    try {
        m_controller =
            SharedCanvasController::create(m_physicalWidth, m_physicalHeight, ratio, m_preference);
        if (m_onControllerReady)
            m_onControllerReady(
                *m_controller, [this] { requestRender(); },
                QRectF(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size())));
        Q_EMIT controllerReady();
    } catch (const std::exception &error) {
        qWarning().noquote() << "SharedGpuCanvasView initialization error:" << error.what();
        m_controller.reset();
        showError(QString::fromUtf8(error.what()));
    }
}

void SharedGpuCanvasView::followPhysicalSize()
{
    const double ratio = devicePixelRatioF();
    const int w = static_cast<int>(width() * ratio);
    const int h = static_cast<int>(height() * ratio);
    if (w == m_physicalWidth && h == m_physicalHeight)
        return;
    m_physicalWidth = w;
    m_physicalHeight = h;
    m_controller->backend().resize(w, h);
}

void SharedGpuCanvasView::paintGL()
{
    if (!m_controller)
        return;
    try {
        followPhysicalSize();
        for (const auto &widget : m_viewportWidgets)
            if (widget)
                widget->applyRectToClient();
        if (auto *gl = dynamic_cast<GlCanvasBackend *>(&m_controller->backend())) {
            gl->renderer()->resetState();
            gl->renderer()->setDefaultFramebuffer(defaultFramebufferObject());
            gl->renderer()->setRenderTarget(nullptr);
            gl->renderer()->setSize(m_physicalWidth, m_physicalHeight);
        }
        m_controller->renderFrame();
        ++m_frameCount;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Render error:" << error.what();
    }
}

SharedGpuViewportWidget::SharedGpuViewportWidget(std::shared_ptr<BaseViewportClient> client,
                                                 QWidget *child, const QString &debugLabel,
                                                 QWidget *parent)
    : QWidget(parent), m_client(std::move(client))
{
    setObjectName(QStringLiteral("SharedGpuViewportWidget: ") + debugLabel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

SharedGpuViewportWidget::~SharedGpuViewportWidget()
{
    unregister();
    if (m_canvas)
        m_canvas->unregisterViewportWidget(this);
}

void SharedGpuViewportWidget::forgetCanvas()
{
    m_canvas = nullptr;
    m_registered = false;
}

void SharedGpuViewportWidget::unregister()
{
    if (!m_registered || !m_canvas || !m_canvas->controller())
        return;
    m_canvas->makeCurrent();
    m_canvas->controller()->unregisterClient(m_client.get());
    m_canvas->doneCurrent();
    m_registered = false;
}

void SharedGpuViewportWidget::bindToCanvas()
{
    SharedGpuCanvasView *canvas = SharedGpuCanvasView::canvasOf(parentWidget());
    if (canvas == m_canvas && (m_registered || !canvas || !canvas->controller()))
        return;
    if (canvas != m_canvas) {
        unregister();
        if (m_canvas)
            m_canvas->unregisterViewportWidget(this);
        m_canvas = canvas;
        if (canvas)
            canvas->registerViewportWidget(this);
    }
    if (!canvas)
        return;
    if (!canvas->controller()) {
        // Registers once the controller exists.
        connect(
            canvas, &SharedGpuCanvasView::controllerReady, this, [this] { bindToCanvas(); },
            Qt::UniqueConnection);
        return;
    }
    canvas->controller()->registerClient(m_client.get());
    m_registered = true;
    applyRectToClient();
    canvas->requestRender();
}

void SharedGpuViewportWidget::setClient(std::shared_ptr<BaseViewportClient> client)
{
    if (client == m_client)
        return;
    const bool wasRegistered = m_registered;
    unregister();
    m_client = std::move(client);
    if (wasRegistered)
        bindToCanvas();
}

void SharedGpuViewportWidget::applyRectToClient()
{
    if (!m_canvas || !m_client || size().isEmpty())
        return;
    const QRectF rect(QPointF(mapTo(m_canvas, QPoint(0, 0))), QSizeF(size()));
    m_client->updateViewportFromLogicalRect(rect, devicePixelRatioF());
}

void SharedGpuViewportWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bindToCanvas();
}

void SharedGpuViewportWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_registered) {
        applyRectToClient();
        m_canvas->requestRender();
    }
}

void SharedGpuViewportWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_registered) {
        applyRectToClient();
        m_canvas->requestRender();
    }
}

DrawAboveSharedGpuCanvas::DrawAboveSharedGpuCanvas(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawAboveSharedGpuCanvas"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void DrawAboveSharedGpuCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    raise();
}

} // namespace annotation_editor::gpu_canvas
