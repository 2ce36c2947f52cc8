#pragma once

#include "annotation_editor/shared_gpu_canvas/canvas_cameras.h"
#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace annotation_editor::gpu_canvas {

// One drawable of a viewport client, compared by identity: to change it a client replaces
// the descriptor with a new one.
class RenderableDescriptor
{
public:
    explicit RenderableDescriptor(scene::Mat4 transform = scene::Mat4::Identity())
        : transform(std::move(transform))
    {}
    virtual ~RenderableDescriptor() = default;

    const scene::Mat4 transform;
    const bool visible = true;
    const int renderOrder = 0;
};

// A connected line strip through the points, in one colour. The geometry is rebuilt only when
// a new descriptor brings another points list (another shared list object).
class PolylineDescriptor final : public RenderableDescriptor
{
public:
    PolylineDescriptor(std::shared_ptr<const std::vector<scene::Vec3>> points, scene::Color color,
                       scene::Mat4 transform = scene::Mat4::Identity())
        : RenderableDescriptor(std::move(transform)), points(std::move(points)), color(color)
    {}

    const std::shared_ptr<const std::vector<scene::Vec3>> points;
    const scene::Color color;
};

using CanvasCamera = std::variant<PerspectiveCamera, OrthographicCamera>;

// One viewport of a shared GPU canvas: a camera, what it draws, the colour its rectangle is
// cleared to and where it lies on the canvas (device pixels, origin top-left).
class BaseViewportClient
{
public:
    static constexpr int kBaseZIndex = 0;

    BaseViewportClient(QString id, CanvasCamera camera, scene::Color clearColor)
        : m_id(std::move(id)), m_camera(std::move(camera)), m_clearColor(clearColor)
    {}
    virtual ~BaseViewportClient() = default;

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const CanvasCamera &camera() const { return m_camera; }
    [[nodiscard]] CanvasCamera &camera() { return m_camera; }
    [[nodiscard]] const scene::Color &clearColor() const { return m_clearColor; }
    [[nodiscard]] int zIndex() const { return kBaseZIndex; }
    [[nodiscard]] double x() const { return m_x; }
    [[nodiscard]] double y() const { return m_y; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    // (x, y, x + width, y + height) as a rectangle.
    [[nodiscard]] QRectF viewport() const { return {m_x, m_y, double(m_width), double(m_height)}; }

    std::vector<std::shared_ptr<const RenderableDescriptor>> renderables;

    // Places the viewport on the logical rectangle at the ratio; the size is truncated to
    // whole device pixels, and the camera follows only when that size changed and is not empty.
    void updateViewportFromLogicalRect(const QRectF &rect, double devicePixelRatio);

private:
    QString m_id;
    CanvasCamera m_camera;
    scene::Color m_clearColor;
    double m_x = 0;
    double m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace annotation_editor::gpu_canvas
