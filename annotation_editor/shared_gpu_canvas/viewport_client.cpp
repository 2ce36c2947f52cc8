#include "annotation_editor/shared_gpu_canvas/viewport_client.h"

namespace annotation_editor::gpu_canvas {

void BaseViewportClient::updateViewportFromLogicalRect(const QRectF &rect, double devicePixelRatio)
{
    m_x = rect.left() * devicePixelRatio;
    m_y = rect.top() * devicePixelRatio;
    const int w = static_cast<int>(rect.width() * devicePixelRatio);
    const int h = static_cast<int>(rect.height() * devicePixelRatio);
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    if (w <= 0 || h <= 0)
        return;
    if (auto *ortho = std::get_if<OrthographicCamera>(&m_camera))
        ortho->updateViewport(w, h);
    else
        std::get<PerspectiveCamera>(m_camera).updateAspect(float(w) / float(h));
}

} // namespace annotation_editor::gpu_canvas
