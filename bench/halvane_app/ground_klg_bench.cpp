// The saved ground file: encode and decode of a 2000 x 2000 grid with support counts (the
// target is under 150 ms for both), beside one-shot zlib at the same level on the same body.
#include "halvane/datasets/sequences/data/ground_klg.h"

#include "kestrum_common/ground/ground_surface.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kGroundBenchSide = 2000;

// A drive's ground: a gentle slope with bumps and sensor noise along a corridor, no
// observation (NaN) outside it, and small support counts where observed.
std::shared_ptr<const kestrum::common::GroundSurface> groundBenchSurface()
{
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.015f);
    std::uniform_int_distribution<int> support(1, 60);
    const std::size_t cells = std::size_t{kGroundBenchSide} * kGroundBenchSide;
    auto heights = std::make_shared<kestrum::common::GroundSurface::Heights>(cells);
    auto counts = std::make_shared<kestrum::common::GroundSurface::SupportCounts>(cells);
    for (int row = 0; row < kGroundBenchSide; ++row) {
        const double corridor = 1000.0 + 400.0 * std::sin(row * 0.003);
        for (int col = 0; col < kGroundBenchSide; ++col) {
            const std::size_t cell = std::size_t(row) * kGroundBenchSide + col;
            if (std::abs(col - corridor) > 600.0) {
                (*heights)[cell] = std::numeric_limits<float>::quiet_NaN();
                continue;
            }
            (*heights)[cell] = static_cast<float>(0.01 * row + 0.3 * std::sin(col * 0.02) +
                                                  0.2 * std::cos(row * 0.015)) +
                               noise(random);
            (*counts)[cell] = static_cast<std::uint32_t>(support(random));
        }
    }
    return std::make_shared<const kestrum::common::GroundSurface>(
        kGroundBenchSide, kGroundBenchSide, -100.0, -100.0, 0.1, std::move(heights),
        std::move(counts));
}

void BM_GroundKlgEncodeDecode(benchmark::State &state)
{
    const auto surface = groundBenchSurface();
    const QString stamp = QStringLiteral("811c9dc5");
    std::size_t compressed = 0;
    for (auto _ : state) {
        const QByteArray file = halvane::sequences::ground_klg::encode(*surface, stamp);
        const auto decoded = halvane::sequences::ground_klg::decode(file);
        if (!decoded || decoded->surface->cols() != kGroundBenchSide)
            state.SkipWithError("the file did not read back");
        compressed = static_cast<std::size_t>(file.size());
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["file_mb"] = static_cast<double>(compressed) / (1 << 20);
}
BENCHMARK(BM_GroundKlgEncodeDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib's one-shot compress2 and uncompress, level 6, over the same inflated body.
void BM_GroundRawZlibSameBytes(benchmark::State &state)
{
    const auto surface = groundBenchSurface();
    const auto body =
        halvane::sequences::ground_klg::maybeGunzip(
            halvane::sequences::ground_klg::encode(*surface, QStringLiteral("811c9dc5")))
            .value();
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(body.size())));
    std::vector<Bytef> unpacked(static_cast<std::size_t>(body.size()));
    for (auto _ : state) {
        uLongf packedSize = static_cast<uLongf>(packed.size());
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef *>(body.constData()),
                  static_cast<uLong>(body.size()), 6);
        uLongf unpackedSize = static_cast<uLongf>(unpacked.size());
        uncompress(unpacked.data(), &unpackedSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(unpacked.data());
        state.counters["file_mb"] = static_cast<double>(packedSize) / (1 << 20);
    }
}
BENCHMARK(BM_GroundRawZlibSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
