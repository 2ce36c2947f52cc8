#pragma once

#include <QOpenGLWidget>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace scene {
class GlRenderer;
}

namespace annotation_editor {

class Reusable3dCanvasController;

// The reusable 3D canvas of a page: wraps the page's layout and owns the client registry that
// every 3D view inside it draws through. The views draw on their own GL surfaces (all in one
// shared context group), so clipping to cells, scrolling and widgets above come from Qt. When
// the GL set-up fails the canvas shows an error view instead of the layout.
class Reusable3dCanvasView final : public QWidget
{
    Q_OBJECT

public:
    // Answers an error text when GL cannot be used on this machine, nothing when it can.
    using GlSetUpCheck = std::function<std::optional<QString>()>;

    explicit Reusable3dCanvasView(QWidget *child, QWidget *parent = nullptr,
                                  GlSetUpCheck setUpCheck = defaultGlSetUpCheck);
    ~Reusable3dCanvasView() override;

    [[nodiscard]] Reusable3dCanvasController &controller() const { return *m_controller; }
    [[nodiscard]] QWidget *errorView() const;

    // The controller of the nearest canvas at or above the widget, or null.
    [[nodiscard]] static Reusable3dCanvasController *controllerOf(const QWidget *widget);
    [[nodiscard]] static std::optional<QString> defaultGlSetUpCheck();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runSetUp();

    Reusable3dCanvasController *m_controller;
    GlSetUpCheck m_setUpCheck;
    QStackedLayout *m_stack;
    QWidget *m_errorView;
    QLabel *m_errorText;
    bool m_setUpStarted = false;
};

// One 3D area of a page: a GL surface that draws the canvas clients whose views lie inside it,
// in draw order, sharing one depth buffer per pass. Finds the canvas above it when shown.
class Reusable3dCanvasSurface : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit Reusable3dCanvasSurface(QWidget *parent = nullptr);
    ~Reusable3dCanvasSurface() override;

    [[nodiscard]] Reusable3dCanvasController *controller() const { return m_controller; }
    // Clients drawn by the last paint.
    [[nodiscard]] int lastDrawnClientCount() const { return m_lastDrawn; }

Q_SIGNALS:
    void painted();

protected:
    // Runs before the clients are drawn; views refresh their viewports here.
    virtual void beforeClientsDrawn() {}
    virtual void onCanvasChanged(Reusable3dCanvasController *previous);

    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void bindToCanvas();
    void releaseRenderer();

    QPointer<Reusable3dCanvasController> m_controller;
    std::unique_ptr<scene::GlRenderer> m_renderer;
    QMetaObject::Connection m_contextConnection;
    int m_lastDrawn = 0;
};

} // namespace annotation_editor
