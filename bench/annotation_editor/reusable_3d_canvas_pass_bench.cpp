// CPU cost of one reusable 3D canvas pass over 30 clients of one surface, drawing nothing.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace annotation_editor;

namespace {

class NullCanvasDrawTarget final : public Reusable3dCanvasDrawTarget
{
public:
    void clearAll() override {}
    void setViewportAndScissor(const QRectF &viewport, const QRectF &) override
    {
        benchmark::DoNotOptimize(viewport);
    }
    void drawClient(Reusable3dCanvasClient &client) override { benchmark::DoNotOptimize(&client); }
};

void BM_CanvasPassOverThirtyClients(benchmark::State &state)
{
    QWidget surface;
    surface.resize(1200, 800);
    std::vector<QWidget *> cells;
    Reusable3dCanvasController controller;
    for (int i = 0; i < 30; ++i) {
        auto *cell = new QWidget(&surface);
        cell->setGeometry((i % 6) * 200, (i / 6) * 160, 200, 160);
        auto client = std::make_shared<Reusable3dCanvasClient>();
        client->drawOrder = i % 3;
        client->scene = std::make_shared<scene::Scene>();
        client->cameraRenderingInfo =
            std::make_shared<CameraRenderingInfo>(std::make_shared<scene::PerspectiveCamera>());
        client->cameraRenderingInfo->viewportInfo.updateFromPointAndSize(
            cell->x(), cell->y(), cell->width(), cell->height());
        client->contextProvider = [cell] { return cell; };
        controller.addClient(client);
    }
    surface.show();
    NullCanvasDrawTarget target;
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.drawClientsOn(surface, target));
}
BENCHMARK(BM_CanvasPassOverThirtyClients)->Unit(benchmark::kMicrosecond);

} // namespace
