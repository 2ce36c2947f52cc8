// Per-frame CPU cost of the scene layer and the cost of uploading a large point cloud.
// The GL benchmarks need a display (run under xvfb-run); without a GL context they are
// reported as skipped.
#include "scene/core/geometry_builders.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/render_target.h"
#include "scene/core/scene_root.h"
#include "scene/gl/gl_renderer.h"
#include "scene/gl/render_list.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/mesh.h"
#include "scene/objects/points.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace scene;

constexpr int kObjects = 1000;
constexpr int kPoints = 1'000'000;

struct ObjectScene
{
    std::shared_ptr<Scene> root = std::make_shared<Scene>();
    std::shared_ptr<PerspectiveCamera> camera =
        std::make_shared<PerspectiveCamera>(50.0f, 1.0f, 0.1f, 1000.0f);
};

// 1,000 boxes on a grid in front of the camera, sharing one geometry and ten materials.
ObjectScene makeObjectScene()
{
    ObjectScene s;
    const auto geometry = makeBoxGeometry(0.5f, 0.5f, 0.5f);
    std::vector<std::shared_ptr<MeshBasicMaterial>> materials;
    for (int i = 0; i < 10; ++i) {
        auto material = std::make_shared<MeshBasicMaterial>();
        material->color = Color{i / 10.0f, 0.5f, 1.0f - i / 10.0f, 1.0f};
        material->transparent = i == 9;
        material->opacity = i == 9 ? 0.5f : 1.0f;
        materials.push_back(material);
    }
    for (int i = 0; i < kObjects; ++i) {
        auto mesh = std::make_shared<Mesh>(geometry, materials[i % materials.size()]);
        mesh->setPosition((i % 40) - 20.0f, ((i / 40) % 25) - 12.0f, -30.0f - (i % 7));
        mesh->setRotation(0.01f * i, 0.02f * i, 0.0f);
        s.root->add(mesh);
    }
    s.camera->setPosition(0, 0, 10);
    return s;
}

struct GlSetup
{
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
};

std::unique_ptr<GlSetup> makeContext()
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    auto setup = std::make_unique<GlSetup>();
    setup->context = std::make_unique<QOpenGLContext>();
    setup->context->setFormat(format);
    if (!setup->context->create())
        return nullptr;
    setup->surface = std::make_unique<QOffscreenSurface>();
    setup->surface->setFormat(setup->context->format());
    setup->surface->create();
    if (!setup->context->makeCurrent(setup->surface.get()))
        return nullptr;
    return setup;
}

// CPU work of a frame without GL: world matrices, culling and sorting of 1,000 objects.
void BM_SceneFrameCpu1000Objects(benchmark::State &state)
{
    ObjectScene s = makeObjectScene();
    RenderList list;
    for (auto _ : state) {
        s.root->updateMatrixWorld();
        s.camera->updateMatrixWorld();
        list.build(*s.root, *s.camera);
        benchmark::DoNotOptimize(list.opaque().data());
    }
    state.counters["drawn"] = static_cast<double>(list.opaque().size() + list.transparent().size());
}
BENCHMARK(BM_SceneFrameCpu1000Objects)->Unit(benchmark::kMicrosecond);

// A whole render() call of 1,000 objects into a render target, as the CPU sees it (GL
// commands issued, not waited for).
void BM_SceneFrameGl1000Objects(benchmark::State &state)
{
    const auto gl = makeContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        ObjectScene s = makeObjectScene();
        GlRenderer renderer;
        RenderTarget target(256, 256, TextureDataType::UnsignedByte, true);
        renderer.setRenderTarget(&target);
        renderer.render(*s.root, *s.camera);
        gl->context->extraFunctions()->glFinish();
        for (auto _ : state) {
            renderer.render(*s.root, *s.camera);
            gl->context->extraFunctions()->glFlush();
        }
        gl->context->extraFunctions()->glFinish();
        state.counters["drawCalls"] = renderer.info().drawCalls;
        renderer.release();
    }
}
BENCHMARK(BM_SceneFrameGl1000Objects)->Unit(benchmark::kMicrosecond);

struct Cloud
{
    std::shared_ptr<Scene> root = std::make_shared<Scene>();
    std::shared_ptr<BufferGeometry> geometry = std::make_shared<BufferGeometry>();
};

Cloud makeCloud()
{
    Cloud cloud;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f);
    std::vector<float> positions(static_cast<std::size_t>(kPoints) * 3);
    for (float &value : positions)
        value = coordinate(random);
    std::vector<std::uint8_t> colors(static_cast<std::size_t>(kPoints) * 3, 200);
    cloud.geometry->setAttribute("position", BufferAttribute::fromFloats(positions, 3));
    cloud.geometry->setAttribute("color", BufferAttribute::fromBytes(colors, 3, true));
    auto material = std::make_shared<PointsMaterial>();
    material->vertexColors = true;
    material->size = 2;
    material->sizeAttenuation = false;
    cloud.root->add(std::make_shared<Points>(cloud.geometry, material));
    // Uploads cover whole attributes whatever the draw range; drawing one point keeps the
    // software rasterizer's vertex work out of the upload figures.
    cloud.geometry->setDrawRange(0, 1);
    return cloud;
}

// First upload of a 1 M-point cloud (12 MB of positions, 3 MB of colours) and its draw.
void BM_PointCloudFirstUpload1M(benchmark::State &state)
{
    const auto gl = makeContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    Cloud cloud = makeCloud();
    PerspectiveCamera camera(50.0f, 1.0f, 0.1f, 1000.0f);
    camera.setPosition(0, 0, 60);
    RenderTarget target(256, 256, TextureDataType::UnsignedByte, true);
    GlRenderer renderer;
    renderer.setRenderTarget(&target);
    for (auto _ : state) {
        // A fresh copy of each attribute is a new resource: everything uploads again.
        for (const auto &[name, attribute] : cloud.geometry->attributes())
            cloud.geometry->setAttribute(name, std::make_shared<BufferAttribute>(*attribute));
        renderer.render(*cloud.root, camera);
        gl->context->extraFunctions()->glFinish();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(renderer.info().bufferUploadBytes));
    renderer.release();
}
BENCHMARK(BM_PointCloudFirstUpload1M)->Unit(benchmark::kMillisecond);

// A frame after only the colours of the 1 M points changed: only that attribute is uploaded.
void BM_PointCloudColourChange1M(benchmark::State &state)
{
    const auto gl = makeContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    Cloud cloud = makeCloud();
    PerspectiveCamera camera(50.0f, 1.0f, 0.1f, 1000.0f);
    camera.setPosition(0, 0, 60);
    RenderTarget target(256, 256, TextureDataType::UnsignedByte, true);
    GlRenderer renderer;
    renderer.setRenderTarget(&target);
    renderer.render(*cloud.root, camera);
    gl->context->extraFunctions()->glFinish();
    const auto uploadsBefore = renderer.info().bufferUploads;
    const auto bytesBefore = renderer.info().bufferUploadBytes;
    BufferAttribute &colors = *cloud.geometry->attribute("color");
    std::uint8_t shade = 0;
    for (auto _ : state) {
        std::fill(colors.bytes().begin(), colors.bytes().end(), std::byte{++shade});
        colors.markChanged();
        renderer.render(*cloud.root, camera);
        gl->context->extraFunctions()->glFinish();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["uploadsPerFrame"] =
        (renderer.info().bufferUploads - uploadsBefore) / iterations;
    state.counters["uploadBytesPerFrame"] =
        (renderer.info().bufferUploadBytes - bytesBefore) / iterations;
    renderer.release();
}
BENCHMARK(BM_PointCloudColourChange1M)->Unit(benchmark::kMillisecond);

// A frame of the same cloud with nothing changed: no uploads, all 1 M points drawn.
void BM_PointCloudUnchangedDraw1M(benchmark::State &state)
{
    const auto gl = makeContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    Cloud cloud = makeCloud();
    cloud.geometry->setDrawRange(0, kPoints);
    PerspectiveCamera camera(50.0f, 1.0f, 0.1f, 1000.0f);
    camera.setPosition(0, 0, 60);
    RenderTarget target(256, 256, TextureDataType::UnsignedByte, true);
    GlRenderer renderer;
    renderer.setRenderTarget(&target);
    renderer.render(*cloud.root, camera);
    gl->context->extraFunctions()->glFinish();
    const auto uploadsBefore = renderer.info().bufferUploads;
    for (auto _ : state) {
        renderer.render(*cloud.root, camera);
        gl->context->extraFunctions()->glFinish();
    }
    state.counters["uploads"] = static_cast<double>(renderer.info().bufferUploads - uploadsBefore);
    renderer.release();
}
BENCHMARK(BM_PointCloudUnchangedDraw1M)->Unit(benchmark::kMillisecond);

} // namespace
