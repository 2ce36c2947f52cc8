// Decoding one lidar frame of 200 k points (600 k half floats) on the GPU, plain and rotated,
// beside the table decode (and the table decode followed by an Eigen rotation) on the CPU.
// The GL cases need a display (run under xvfb-run); without a GL context they report an
// error and the CPU baselines still run.

#include "annotation_editor/utils/half_float_converter.h"
#include "annotation_editor/utils/half_float_converter_with_rotation.h"

#include "kestrum_binary/half_float_utils.h"
#include "scene/gl/gl_renderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kGpuDecodeBenchValues = 200'000 * 3;

const std::vector<std::uint16_t> &gpuDecodeBenchHalves()
{
    static const std::vector<std::uint16_t> halves = [] {
        std::vector<float> values(kGpuDecodeBenchValues);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = std::sin(0.001f * static_cast<float>(i)) * 120.0f;
        std::vector<std::uint16_t> made(values.size());
        kestrum::binary::HalfFloatUtils::toHalfFloats(values.data(), made.data(), values.size());
        return made;
    }();
    return halves;
}

struct GpuDecodeBenchContext
{
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<scene::GlRenderer> renderer;

    ~GpuDecodeBenchContext()
    {
        if (renderer)
            renderer->release();
    }
};

std::unique_ptr<GpuDecodeBenchContext> makeGpuDecodeBenchContext()
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    auto setup = std::make_unique<GpuDecodeBenchContext>();
    setup->context = std::make_unique<QOpenGLContext>();
    setup->context->setFormat(format);
    if (!setup->context->create())
        return nullptr;
    setup->surface = std::make_unique<QOffscreenSurface>();
    setup->surface->setFormat(setup->context->format());
    setup->surface->create();
    if (!setup->context->makeCurrent(setup->surface.get()))
        return nullptr;
    setup->renderer = std::make_unique<scene::GlRenderer>();
    return setup;
}

void BM_HalfFloatTableDecodeFrame(benchmark::State &state)
{
    const auto &halves = gpuDecodeBenchHalves();
    std::vector<float> out(halves.size());
    for (auto _ : state) {
        kestrum::binary::HalfFloatUtils::fromHalfFloats(halves.data(), out.data(), halves.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HalfFloatTableDecodeFrame)->Unit(benchmark::kMillisecond);

void BM_HalfFloatGpuDecodeFrame(benchmark::State &state)
{
    const auto gl = makeGpuDecodeBenchContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    const auto &halves = gpuDecodeBenchHalves();
    std::vector<float> out(halves.size());
    annotation_editor::HalfFloatConverter converter([&gl] { return gl->renderer.get(); },
                                                    halves.size());
    for (auto _ : state) {
        converter.decode(halves, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HalfFloatGpuDecodeFrame)->Unit(benchmark::kMillisecond);

void BM_HalfFloatTableDecodeAndRotateFrame(benchmark::State &state)
{
    const auto &halves = gpuDecodeBenchHalves();
    std::vector<float> out(halves.size());
    const Eigen::Matrix3f rotation =
        Eigen::AngleAxisf(0.3f, Eigen::Vector3f(0, 0, 1)).toRotationMatrix();
    for (auto _ : state) {
        kestrum::binary::HalfFloatUtils::fromHalfFloats(halves.data(), out.data(), halves.size());
        Eigen::Map<Eigen::Matrix<float, 3, Eigen::Dynamic>> points(
            out.data(), 3, static_cast<Eigen::Index>(out.size() / 3));
        points = rotation * points;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HalfFloatTableDecodeAndRotateFrame)->Unit(benchmark::kMillisecond);

void BM_HalfFloatGpuDecodeAndRotateFrame(benchmark::State &state)
{
    const auto gl = makeGpuDecodeBenchContext();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    const auto &halves = gpuDecodeBenchHalves();
    std::vector<float> out(halves.size());
    annotation_editor::HalfFloatConverterWithRotation converter(
        [&gl] { return gl->renderer.get(); }, halves.size() / 3);
    const scene::Quat rotation(Eigen::AngleAxisf(0.3f, Eigen::Vector3f(0, 0, 1)));
    for (auto _ : state) {
        converter.convertWithRotation(halves, rotation, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_HalfFloatGpuDecodeAndRotateFrame)->Unit(benchmark::kMillisecond);

} // namespace
