#pragma once

#include "annotation_editor/shared_gpu_canvas/shared_canvas_controller.h"

#include <QOpenGLWidget>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace annotation_editor::gpu_canvas {

class BaseViewportClient;
class SharedGpuViewportWidget;

// Puts a shared GPU canvas on screen: one GL surface whose child widgets (the content, with the
// viewport widgets among them) are painted above the clients' viewports. Creates the canvas
// controller when its context is first ready, follows the size in device pixels and draws one
// frame per event-loop turn however often a frame is asked for. A failed set-up shows
// "Canvas Initialization Error" with the reason, for good.
class SharedGpuCanvasView final : public QOpenGLWidget
{
    Q_OBJECT

public:
    using ControllerReady =
        std::function<void(SharedCanvasController &controller, std::function<void()> requestRender,
                           const QRectF &canvasRect)>;

    SharedGpuCanvasView(BackendPreference preference, QWidget *content,
                        ControllerReady onControllerReady = {}, QWidget *parent = nullptr);
    ~SharedGpuCanvasView() override;

    [[nodiscard]] SharedCanvasController *controller() const { return m_controller.get(); }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QLabel *errorView() const { return m_errorView; }
    [[nodiscard]] int frameCount() const { return m_frameCount; }
    // Asks for one frame; requests before it is drawn are merged.
    void requestRender();

    // The nearest canvas at or above the widget, or null.
    [[nodiscard]] static SharedGpuCanvasView *canvasOf(const QWidget *widget);

    void registerViewportWidget(SharedGpuViewportWidget *widget);
    void unregisterViewportWidget(SharedGpuViewportWidget *widget);

Q_SIGNALS:
    void controllerReady();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void showError(const QString &message);
    void followPhysicalSize();

    BackendPreference m_preference;
    ControllerReady m_onControllerReady;
    QWidget *m_content;
    QLabel *m_errorView;
    std::unique_ptr<SharedCanvasController> m_controller;
    std::vector<QPointer<SharedGpuViewportWidget>> m_viewportWidgets;
    QString m_errorMessage;
    bool m_initializationStarted = false;
    int m_physicalWidth = 0;
    int m_physicalHeight = 0;
    int m_frameCount = 0;
};

// Keeps one viewport client on the rectangle of this widget inside the canvas above it. The
// child is laid out (and painted) in the viewport's place.
class SharedGpuViewportWidget final : public QWidget
{
    Q_OBJECT

public:
    SharedGpuViewportWidget(std::shared_ptr<BaseViewportClient> client, QWidget *child,
                            const QString &debugLabel, QWidget *parent = nullptr);
    ~SharedGpuViewportWidget() override;

    // Another client replaces this one in the canvas (its backend resources are released).
    void setClient(std::shared_ptr<BaseViewportClient> client);
    [[nodiscard]] const std::shared_ptr<BaseViewportClient> &client() const { return m_client; }
    // Moves the client to where this widget is on the canvas now.
    void applyRectToClient();
    // The canvas is going away before this widget.
    void forgetCanvas();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void bindToCanvas();
    void unregister();

    std::shared_ptr<BaseViewportClient> m_client;
    QPointer<SharedGpuCanvasView> m_canvas;
    bool m_registered = false;
};

// Content that must show over the canvas's viewports. Every child of the canvas is painted
// above the GL drawing already, so this only keeps its child on top of its siblings.
class DrawAboveSharedGpuCanvas final : public QWidget
{
    Q_OBJECT

public:
    explicit DrawAboveSharedGpuCanvas(QWidget *child, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace annotation_editor::gpu_canvas
