// The colour-transform program run on the CPU over a 12-megapixel camera image (4000 x 3000),
// as the image editor does when gamma, shadows or highlights leave their neutral values.
#include "kestrum_common/utils/image_color_transform_shader.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_ColorTransformProgramOnTwelveMegapixels(benchmark::State &state)
{
    QImage image(4000, 3000, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba((x * 7) & 255, (y * 3) & 255, (x + y) & 255, 255);
    }
    const auto program = kestrum::common::ImageColorTransformShader::load();
    for (auto _ : state) {
        const QImage result =
            program->create(image, image.size(), 0.1, 0.2, 0.1, 1.4, 0.3, -0.2, 0.2).render();
        benchmark::DoNotOptimize(result.constBits());
    }
    state.counters["megapixels"] = 12;
}
BENCHMARK(BM_ColorTransformProgramOnTwelveMegapixels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
