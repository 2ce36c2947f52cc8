#pragma once

#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "board/models/board_transformation.h"
#include "kestrum_core/state/state_holder.h"
#include "scene/math/scene_math.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace board {
class BoardBloc;
}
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
//
// Inside a 2D board (the nearest board view above, or the board given by setBoardBloc) the
// view follows the board's zoom and pan, and only the part of it that shows through the board
// is drawn: the GL surface covers that part alone and the camera renders it with the whole
// view's projection. A view zoomed far beyond the window thus never needs a frame buffer
// larger than its board.
class Render3dContentView final : public QWidget
{
    Q_OBJECT

public:
    Render3dContentView(std::shared_ptr<Render3dContentViewRenderer> renderer,
                        const QString &debugLabel, QWidget *parent = nullptr);
    ~Render3dContentView() override;

    // A different renderer replaces the binding and the client.
    void setRenderer(std::shared_ptr<Render3dContentViewRenderer> renderer);
    // Follows this board instead of the nearest board view above; null returns to that one.
    // The bloc must outlive the view or be unset first.
    void setBoardBloc(board::BoardBloc *bloc);
    [[nodiscard]] const std::shared_ptr<Reusable3dCanvasClient> &client() const { return m_client; }
    // The GL surface drawing the client: the visible part of the view.
    [[nodiscard]] Reusable3dCanvasSurface *surface() const { return m_surface; }
    [[nodiscard]] Reusable3dCanvasController *controller() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The view's rectangle in the window and the window of the boards it lies in, if any.
    struct Placement
    {
        QRectF rect;
        std::optional<QRectF> windowBounds;
        bool operator==(const Placement &) const = default;
    };

    void bindRenderer();
    void unbindRenderer();
    void onCanvasChanged(Reusable3dCanvasController *previous);
    [[nodiscard]] Placement currentPlacement() const;
    // True when the placement changed; the surface geometry follows unless deferred.
    bool updateViewport(bool deferSurfaceGeometry = false);
    void placeSurface();
    void followBoard();
    void onBoardTransformationChanged();
    void requestCanvasRender();

    std::shared_ptr<Render3dContentViewRenderer> m_renderer;
    std::shared_ptr<Reusable3dCanvasClient> m_client;
    Reusable3dCanvasSurface *m_surface;
    std::optional<Placement> m_lastPlacement;
    QPointer<board::BoardBloc> m_givenBoard;
    QPointer<board::BoardBloc> m_followedBoard;
    kestrum::core::Subscription m_boardSubscription;
    std::optional<board::BoardTransformation> m_lastBoardTransformation;
};

// Small markers for ray and edited-point displays: a 0.2 box of an unlit colour at a position.
[[nodiscard]] std::shared_ptr<scene::Mesh> pointMarkerObject(const scene::Vec3 &position,
                                                             std::uint32_t argb = 0xFFFFFFFF);

} // namespace annotation_editor
