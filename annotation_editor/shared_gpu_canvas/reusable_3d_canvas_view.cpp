#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "scene/core/camera.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/widget/gl_widget_support.h"

#include <QEvent>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

// Draws canvas clients through the surface's renderer.
class GlSurfaceDrawTarget final : public Reusable3dCanvasDrawTarget
{
public:
    explicit GlSurfaceDrawTarget(scene::GlRenderer &renderer) : m_renderer(renderer) {}

    void clearAll() override
    {
        m_renderer.autoClear = false;
        m_renderer.setScissorTest(false);
        m_renderer.setClearColor(scene::Color{1, 1, 1, 0});
        m_renderer.clear(true, true, true);
    }
    void setViewportAndScissor(const QRectF &viewport, const QRectF &scissor) override
    {
        m_renderer.setViewport(float(viewport.x()), float(viewport.y()), float(viewport.width()),
                               float(viewport.height()));
        m_renderer.setScissor(float(scissor.x()), float(scissor.y()), float(scissor.width()),
                              float(scissor.height()));
        m_renderer.setScissorTest(true);
    }
    void drawClient(Reusable3dCanvasClient &client) override
    {
        if (client.beforeRender)
            client.beforeRender(m_renderer);
        auto &camera = *client.cameraRenderingInfo->camera;
        if (client.customRender)
            client.customRender(m_renderer, *client.scene, camera);
        else
            m_renderer.render(*client.scene, camera);
    }

private:
    scene::GlRenderer &m_renderer;
};

} // namespace

Reusable3dCanvasView::Reusable3dCanvasView(QWidget *child, QWidget *parent, GlSetUpCheck setUpCheck)
    : QWidget(parent), m_controller(new Reusable3dCanvasController(this)),
      m_setUpCheck(std::move(setUpCheck)), m_stack(new QStackedLayout(this)),
      m_errorView(new QWidget(this)), m_errorText(new QLabel(m_errorView))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    if (child)
        m_stack->addWidget(child);
    auto *errorLayout = new QVBoxLayout(m_errorView);
    auto *title = new QLabel(QStringLiteral("<b>Canvas Initialization Error</b>"), m_errorView);
    title->setAlignment(Qt::AlignCenter);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    errorLayout->addStretch();
    errorLayout->addWidget(title);
    errorLayout->addWidget(m_errorText);
    errorLayout->addStretch();
    m_stack->addWidget(m_errorView);
    connect(m_controller, &Reusable3dCanvasController::stateChanged, this, [this] {
        if (m_controller->state() != Reusable3dCanvasController::State::Failed)
            return;
        m_errorText->setText(m_controller->errorMessage().isEmpty()
                                 ? QStringLiteral("Unknown error")
                                 : m_controller->errorMessage());
        m_stack->setCurrentWidget(m_errorView);
    });
}

Reusable3dCanvasView::~Reusable3dCanvasView()
{
    m_controller->dispose();
}

QWidget *Reusable3dCanvasView::errorView() const
{
    return m_errorView;
}

Reusable3dCanvasController *Reusable3dCanvasView::controllerOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *canvas = qobject_cast<const Reusable3dCanvasView *>(w))
            return &canvas->controller();
    return nullptr;
}

std::optional<QString> Reusable3dCanvasView::defaultGlSetUpCheck()
{
    QOpenGLContext context;
    context.setFormat(scene::sceneSurfaceFormat(QSurfaceFormat::defaultFormat(), 8, 0));
    context.setShareContext(QOpenGLContext::globalShareContext());
    if (!context.create())
        return QStringLiteral("OpenGL is not available: no context could be created");
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return QStringLiteral("OpenGL is not available: the context cannot be made current");
    context.doneCurrent();
    return std::nullopt;
}

void Reusable3dCanvasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_setUpStarted)
        return;
    m_setUpStarted = true;
    // After the first show, like the GL surfaces that make their contexts then.
    QTimer::singleShot(0, this, [this] { runSetUp(); });
}

void Reusable3dCanvasView::runSetUp()
{
    if (const auto error = m_setUpCheck ? m_setUpCheck() : std::nullopt)
        m_controller->setFailed(*error);
    else
        m_controller->setReady();
}

Reusable3dCanvasSurface::Reusable3dCanvasSurface(QWidget *parent) : QOpenGLWidget(parent)
{
    setFormat(scene::sceneSurfaceFormat(format(), 8, 0));
}

Reusable3dCanvasSurface::~Reusable3dCanvasSurface()
{
    disconnect(m_contextConnection);
    if (m_controller)
        m_controller->unregisterSurface(this);
    releaseRenderer();
}

void Reusable3dCanvasSurface::releaseRenderer()
{
    scene::releaseRendererOf(*this, m_renderer);
}

void Reusable3dCanvasSurface::bindToCanvas()
{
    Reusable3dCanvasController *found = Reusable3dCanvasView::controllerOf(parentWidget());
    if (found == m_controller)
        return;
    Reusable3dCanvasController *previous = m_controller;
    if (previous)
        previous->unregisterSurface(this);
    m_controller = found;
    if (found)
        found->registerSurface(this);
    onCanvasChanged(previous);
}

void Reusable3dCanvasSurface::onCanvasChanged(Reusable3dCanvasController *) {}

void Reusable3dCanvasSurface::showEvent(QShowEvent *event)
{
    bindToCanvas();
    QOpenGLWidget::showEvent(event);
}

bool Reusable3dCanvasSurface::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        bindToCanvas();
    return QOpenGLWidget::event(event);
}

void Reusable3dCanvasSurface::initializeGL()
{
    if (!context() || !context()->isValid()) {
        if (m_controller)
            m_controller->setFailed(QStringLiteral("The 3D view's OpenGL context is not valid"));
        return;
    }
    m_renderer = std::make_unique<scene::GlRenderer>();
    disconnect(m_contextConnection);
    m_contextConnection = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                  [this] { releaseRenderer(); });
}

void Reusable3dCanvasSurface::paintGL()
{
    m_lastDrawn = 0;
    if (!m_renderer)
        return;
    m_renderer->resetState();
    m_renderer->setDefaultFramebuffer(defaultFramebufferObject());
    m_renderer->setRenderTarget(nullptr);
    m_renderer->setPixelRatio(static_cast<float>(devicePixelRatioF()));
    m_renderer->setSize(width(), height());
    GlSurfaceDrawTarget target(*m_renderer);
    if (!m_controller || m_controller->state() != Reusable3dCanvasController::State::Ready) {
        target.clearAll();
    } else {
        beforeClientsDrawn();
        m_lastDrawn = m_controller->drawClientsOn(*this, target);
    }
    Q_EMIT painted();
}

} // namespace annotation_editor
