#include "annotation_editor/editor_3d/views/viewer_3d.h"

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/camera_rotation.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/controls/camera_control_keyboard_listener.h"
#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/controls/camera_mouse_control.h"
#include "annotation_editor/editor_3d/controls/camera_scene_listeners.h"
#include "annotation_editor/editor_3d/controls/camera_touch_control.h"
#include "annotation_editor/editor_3d/controls/viewer_3d_rendered_frame_info.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/views/viewer_3d_cursor_ray_updater.h"
#include "annotation_editor/editor_3d/views/viewer_3d_navigation_controls.h"
#include "annotation_editor/editor_3d/views/viewer_3d_side_views_overlay.h"
#include "annotation_editor/editor_3d/views/viewer_3d_timing.h"
#include "annotation_editor/lidar/utils/lidar_data_mesh_manager.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"

#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "scene/core/camera.h"
#include "scene/core/scene_root.h"
#include "scene/objects/lights.h"

#include <QDebug>
#include <QPainter>
#include <QPalette>

#include <stdexcept>

namespace annotation_editor {

namespace {

// The viewer's GL surface: follows the viewer's place in the window before every pass (an
// ancestor's move reaches no event of the viewer) and tells it when the canvas above changes.
class Viewer3dDrawingSurface final : public Reusable3dCanvasSurface
{
public:
    Viewer3dDrawingSurface(QWidget *view, std::function<void()> beforeDraw,
                           std::function<void(Reusable3dCanvasController *)> canvasChanged)
        : Reusable3dCanvasSurface(view), m_beforeDraw(std::move(beforeDraw)),
          m_canvasChanged(std::move(canvasChanged))
    {
        setObjectName(QStringLiteral("hv-viewer3d-surface"));
    }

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

// The indicator shown while the canvas sets GL up: an open ring in the kit's foreground.
class Viewer3dProgressRing final : public QWidget
{
public:
    static constexpr int kSide = 36;
    static constexpr int kStroke = 4;

    explicit Viewer3dProgressRing(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("hv-viewer3d-progress"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(kSide, kSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(kestrum::ui_kit::UIKitColor::getWhite(this), kStroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
        painter.drawArc(ring, 90 * 16, -270 * 16);
    }
};

} // namespace

struct Viewer3d::Private
{
    Private(Viewer3dParams given, kestrum::core::Clock &clockToUse)
        : params(std::move(given)), clock(clockToUse), throttle(clockToUse),
          meshManagers(params.meshManagers)
    {}

    Viewer3dParams params;
    kestrum::core::Clock &clock;
    Viewer3dRenderedFrameInfo renderedFrameInfo;
    Viewer3dRenderThrottle throttle;
    std::unique_ptr<kestrum::core::ClockTimer> ticker;
    std::vector<ThreeMeshManager *> meshManagers;
    std::unique_ptr<EditorRaycaster> raycaster;
    std::shared_ptr<scene::Scene> scene;
    std::unique_ptr<CamerasManager> cameras;

    Viewer3dDrawingSurface *surface = nullptr;
    QWidget *input = nullptr;
    Viewer3dProgressRing *progress = nullptr;
    DrawAboveReusable3dCanvasView *sideViewsOverlay = nullptr;
    Viewer3dNavigationControls *navigation = nullptr;

    QPointer<Reusable3dCanvasController> canvas;
    QMetaObject::Connection canvasConnection;

    std::unique_ptr<CameraControlTypeCubit> ownedControlType;
    CameraControlTypeCubit *controlType = nullptr;
    bool controlTypeResolved = false;
    CameraControlKeyboardListener *keyboard = nullptr;
    QPointer<CameraMouseControlPanGesturesListener> mouse;
    QPointer<CameraTouchControl> touch;

    bool sceneInitialized = false;
    QRectF lastWidgetRect;
    int acceptedSteps = 0;
};

Viewer3d::Viewer3d(Viewer3dParams params, QWidget *parent) : QWidget(parent)
{
    if (!params.controller)
        throw std::invalid_argument("Viewer3d needs a Viewer3dControllerCubit");
    if (!params.navigationRaycasting)
        throw std::invalid_argument("Viewer3d needs a NavigationRaycasting");
    kestrum::core::Clock &clock =
        params.clock ? *params.clock : kestrum::ui_kit::UIKitScope::clock(parent);
    d = std::make_unique<Private>(std::move(params), clock);
    setObjectName(QStringLiteral("hv-viewer3d"));

    // The background where the scene draws nothing; the scene clears to the same colour.
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(kBackgroundArgb));
    setPalette(background);
    setAutoFillBackground(true);

    d->ticker = d->clock.createTimer(this);
    connect(d->ticker.get(), &kestrum::core::ClockTimer::timeout, this, [this] { renderStep(); });
    d->raycaster = std::make_unique<EditorRaycaster>();
    d->scene = std::make_shared<scene::Scene>();
    const QColor backgroundColor = QColor::fromRgba(kBackgroundArgb);
    d->scene->background =
        scene::Color{float(backgroundColor.redF()), float(backgroundColor.greenF()),
                     float(backgroundColor.blueF()), 1.0f};

    d->surface = new Viewer3dDrawingSurface(
        this, [this] { onWidgetRectChanged(); },
        [this](Reusable3dCanvasController *previous) { onCanvasChanged(previous); });
    QPointer<QWidget> surface(d->surface);
    d->cameras = std::make_unique<CamerasManager>([surface] { return surface.data(); }, d->scene);

    d->input = new QWidget(this);
    d->input->setObjectName(QStringLiteral("hv-viewer3d-input"));
    d->input->setAttribute(Qt::WA_NoSystemBackground);
    d->input->setFocusPolicy(Qt::StrongFocus);

    auto *sideViews = new Viewer3dSideViewsOverlay;
    sideViews->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->sideViewsOverlay = new DrawAboveReusable3dCanvasView(
        sideViews, QStringLiteral("Side views layout overlay"), this);
    d->sideViewsOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->sideViewsOverlay->hide();

    d->progress = new Viewer3dProgressRing(this);
    layoutChildren();
}

Viewer3d::~Viewer3d()
{
    d->ticker->stop();
    d->ticker.reset();
    disconnect(d->canvasConnection);
    if (d->canvas)
        d->canvas->removeClients(d->cameras->getAllReusable3dCanvasClients());
    // The children (surface, controls, listeners, overlays) read the private parts: they go
    // first.
    const QObjectList children = this->children();
    for (QObject *child : children)
        delete child;
    d->keyboard = nullptr;
    if (d->ownedControlType)
        d->ownedControlType->close();
    d->raycaster->setCameraProvider(nullptr);
}

void Viewer3d::setCameraControlEnabled(bool enabled)
{
    d->params.cameraControlEnabled = enabled;
    if (d->mouse)
        d->mouse->setCameraControlEnabled(enabled);
    if (d->touch)
        d->touch->setCameraControlEnabled(enabled);
}

bool Viewer3d::cameraControlEnabled() const
{
    return d->params.cameraControlEnabled;
}

CamerasManager &Viewer3d::camerasManager() const
{
    return *d->cameras;
}

EditorRaycaster &Viewer3d::editorRaycaster() const
{
    return *d->raycaster;
}

const std::shared_ptr<scene::Scene> &Viewer3d::scene() const
{
    return d->scene;
}

bool Viewer3d::isSceneInitialized() const
{
    return d->sceneInitialized;
}

CameraControlTypeCubit *Viewer3d::cameraControlTypeCubit() const
{
    return d->controlType;
}

Reusable3dCanvasController *Viewer3d::canvasController() const
{
    return d->canvas;
}

QWidget *Viewer3d::inputSurface() const
{
    return d->input;
}

QWidget *Viewer3d::drawingSurface() const
{
    return d->surface;
}

QRectF Viewer3d::lastWidgetRect() const
{
    return d->lastWidgetRect;
}

int Viewer3d::acceptedRenderSteps() const
{
    return d->acceptedSteps;
}

bool Viewer3d::renderLoopRunning() const
{
    return d->ticker->isActive();
}

void Viewer3d::onCanvasChanged(Reusable3dCanvasController *previous)
{
    Reusable3dCanvasController *next = d->surface->controller();
    if (next == d->canvas)
        return;
    const auto clients = d->cameras->getAllReusable3dCanvasClients();
    disconnect(d->canvasConnection);
    if (previous)
        previous->removeClients(clients);
    else if (d->canvas)
        d->canvas->removeClients(clients);
    d->canvas = next;
    if (!next)
        return;
    d->canvasConnection = connect(next, &Reusable3dCanvasController::stateChanged, this,
                                  [this] { onCanvasStateChanged(); });
    // Also while the canvas initializes: the clients carry over when it becomes ready.
    next->addClients(clients);
    onCanvasStateChanged();
}

void Viewer3d::onCanvasStateChanged()
{
    if (!d->canvas || d->canvas->state() != Reusable3dCanvasController::State::Ready)
        return;
    initSceneAndStartRenderLoop();
    renderStep(true);
}

void Viewer3d::initSceneAndStartRenderLoop()
{
    if (d->sceneInitialized)
        return;
    initScene();
    d->cameras->updatePrimaryCameraPosition(
        d->params.controller->state().cameraState.position.cast<float>());
    notifyAboutSceneInitialization();
    ensureControlTypeCubit();
    buildControls();
    d->ticker->start(std::chrono::milliseconds(kTickIntervalMs), false);
    d->sceneInitialized = true;
    d->progress->hide();
    Q_EMIT sceneInitialized();
}

void Viewer3d::initScene()
{
    std::vector<ThreeMeshManager *> managers = d->meshManagers;
    if (auto *navigationManager =
            dynamic_cast<ThreeMeshManager *>(d->params.navigationRaycasting.get()))
        managers.push_back(navigationManager);
    const VisualizationSettings settings = d->params.controller->state().visualizationSettings;
    SceneObjects objects;
    for (ThreeMeshManager *manager : managers) {
        const SceneObjects joined =
            manager->joinScene(SceneInteractionsProvider::forScene(*d->scene), settings);
        objects.insert(objects.end(), joined.begin(), joined.end());
    }
    for (const auto &object : objects)
        if (object)
            d->scene->add(object);

    auto ambient = std::make_shared<scene::AmbientLight>();
    ambient->intensity = 0.6f;
    d->scene->add(ambient);
    auto above = std::make_shared<scene::DirectionalLight>();
    above->intensity = 0.8f;
    above->setPosition(0, 0, 10);
    d->scene->add(above);
    auto below = std::make_shared<scene::DirectionalLight>();
    below->intensity = 0.4f;
    below->setPosition(0, 0, -5);
    d->scene->add(below);
}

void Viewer3d::notifyAboutSceneInitialization()
{
    d->raycaster->setCameraProvider(d->cameras.get());
    if (d->params.onSceneInitialized)
        d->params.onSceneInitialized(*d->cameras, *d->raycaster);
    const auto active = d->cameras->getActiveCameras();
    Rotation initial;
    if (!active.empty() && active.front()->camera) {
        const auto &euler = active.front()->camera->rotation();
        initial.pitch = euler.x;
        initial.yaw = euler.z;
        initial.roll = euler.y;
    }
    d->params.controller->onSceneInitialized(d->cameras.get(), initial,
                                             d->params.navigationRaycasting);
}

void Viewer3d::ensureControlTypeCubit()
{
    if (d->controlTypeResolved)
        return;
    d->controlTypeResolved = true;
    d->controlType = d->params.cameraControlTypeCubit;
    if (!d->controlType) {
        auto *repository = kestrum::common::findProvided<Viewer3dSettingsRepository>(this);
        if (!repository) {
            qWarning().noquote() << "Viewer3d: no Viewer3dSettingsRepository above the view; "
                                    "the mouse and keyboard controls are used";
            return;
        }
        d->ownedControlType = CameraControlTypeCubit::create(*repository, window()->width());
        d->controlType = d->ownedControlType.get();
    }
    d->controlType->listen(this,
                           [this](const CameraControlTypeCubitState &) { applyControlType(); });
}

void Viewer3d::buildControls()
{
    auto &controller = *d->params.controller;
    d->keyboard = new CameraControlKeyboardListener(*d->input, controller, d->clock);
    new Viewer3dCursorRayUpdater(*d->input, *d->cameras, controller, d->clock);
    new VisualizationModeChangesListener(controller, d->meshManagers, this);
    new LidarPointScaleChangesListener(
        controller,
        [this](double scale) {
            for (ThreeMeshManager *manager : d->meshManagers) {
                if (auto *lidar = dynamic_cast<LidarDataMeshManager *>(manager)) {
                    lidar->scale(scale);
                    return;
                }
            }
        },
        this);
    new CameraModificationsListener(controller, *d->cameras, this);
    applyControlType();
    if (isVisible())
        d->input->setFocus(Qt::OtherFocusReason);
}

void Viewer3d::applyControlType()
{
    if (!d->sceneInitialized && !d->keyboard)
        return;
    const CameraControlType type =
        d->controlType ? d->controlType->state().controlType : CameraControlType::mouseAndKeyboard;
    auto &controller = *d->params.controller;

    if (type == CameraControlType::mouseAndKeyboard && !d->mouse) {
        CameraMouseControlPanGesturesListener::Inputs inputs;
        inputs.controller = &controller;
        inputs.raycaster = d->raycaster.get();
        inputs.renderedFrameInfo = &d->renderedFrameInfo;
        inputs.navigationRaycasting = d->params.navigationRaycasting.get();
        inputs.userSettings = d->params.userSettings;
        d->mouse = new CameraMouseControlPanGesturesListener(*d->input, inputs);
        d->mouse->setCameraControlEnabled(d->params.cameraControlEnabled);
    } else if (type != CameraControlType::mouseAndKeyboard && d->mouse) {
        delete d->mouse.data();
    }

    if (type == CameraControlType::touch && !d->touch) {
        d->touch = new CameraTouchControl(*d->input, controller, d->params.userSettings);
        d->touch->setCameraControlEnabled(d->params.cameraControlEnabled);
    } else if (type != CameraControlType::touch && d->touch) {
        delete d->touch.data();
        d->input->setAttribute(Qt::WA_AcceptTouchEvents, false);
    }

    if (type == CameraControlType::joystick && !d->navigation) {
        d->navigation = new Viewer3dNavigationControls(controller, d->clock, *this);
        d->navigation->place(size());
    }
    if (d->navigation)
        d->navigation->setVisible(type == CameraControlType::joystick);
}

bool Viewer3d::renderStep(bool skipFpsCheck)
{
    qint64 acceptedAt = 0;
    if (!d->throttle.tryAccept(skipFpsCheck, &acceptedAt))
        return false;
    const auto active = d->cameras->getActiveCameras();
    if (!active.empty() && active.front()->camera) {
        scene::Camera &camera = *active.front()->camera;
        camera.updateMatrixWorld();
        const scene::Mat4 viewProjection = camera.projectionMatrix() * camera.matrixWorldInverse();
        for (ThreeMeshManager *manager : d->meshManagers) {
            try {
                manager->onCameraUpdate(viewProjection, camera);
            } catch (const std::exception &error) {
                qWarning().noquote()
                    << "Viewer3d: a mesh manager failed on a camera update:" << error.what();
            }
        }
    }
    const bool sideViews = d->cameras->sideViewsEnabled();
    if (d->sideViewsOverlay->isVisibleTo(this) != sideViews) {
        d->sideViewsOverlay->setVisible(sideViews);
        if (sideViews)
            d->sideViewsOverlay->raise();
    }
    // A hidden viewer keeps its pace but asks the canvas for no passes.
    if (d->canvas && d->canvas->state() == Reusable3dCanvasController::State::Ready && isVisible())
        d->canvas->render();
    d->renderedFrameInfo.lastRenderedFrameTimeMs = acceptedAt;
    ++d->acceptedSteps;
    return true;
}

void Viewer3d::onWidgetRectChanged()
{
    const QWidget *top = window();
    const QRectF rect(QPointF(mapTo(top, QPoint(0, 0))), QSizeF(size()));
    if (rect == d->lastWidgetRect)
        return;
    d->lastWidgetRect = rect;
    try {
        d->cameras->onWidgetRectChanged(rect);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Viewer3d: cannot lay the views out:" << error.what();
    }
    if (d->canvas && d->canvas->state() == Reusable3dCanvasController::State::Ready)
        d->canvas->requestNextTickRender();
}

void Viewer3d::layoutChildren()
{
    const QRect whole = rect();
    d->surface->setGeometry(whole);
    d->input->setGeometry(whole);
    d->sideViewsOverlay->setGeometry(whole);
    d->progress->move(whole.center() - QPoint(d->progress->width() / 2, d->progress->height() / 2));
    if (d->navigation)
        d->navigation->place(size());
    // Bottom to top: drawing, input, side-view frame, navigation, progress.
    d->input->raise();
    d->sideViewsOverlay->raise();
    if (d->navigation) {
        d->navigation->rotationOverlay()->raise();
        d->navigation->movementOverlay()->raise();
    }
    d->progress->raise();
}

void Viewer3d::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
    onWidgetRectChanged();
}

void Viewer3d::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    onWidgetRectChanged();
}

void Viewer3d::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    onWidgetRectChanged();
}

} // namespace annotation_editor
