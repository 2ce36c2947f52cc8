// The cost of reading a camera-image KTX file as the texture pool receives it: the header,
// key-value metadata and level table of a 2304 x 1296 ETC2 texture with its mip chain, plain
// and gzip-compressed.
#include "halvane/shared_widgets/ktx_container.h"
#include "testing/gzip_data.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void putWord(QByteArray &out, std::uint32_t value)
{
    out.append(reinterpret_cast<const char *>(&value), 4);
}

QByteArray cameraKtx()
{
    const int width = 2304;
    const int height = 1296;
    const std::uint32_t levels = 12;
    QByteArray out("\xABKTX 11\xBB\r\n\x1A\n", 12);
    putWord(out, 0x04030201);
    for (std::uint32_t word : {0u, 1u, 0u, 0x9274u, 0x1907u, std::uint32_t(width),
                               std::uint32_t(height), 0u, 0u, 1u, levels}) {
        putWord(out, word);
    }
    QByteArray pair("OriginalWidth\0"
                    "3840\0",
                    19);
    while (pair.size() % 4 != 0) {
        pair.append('\0');
    }
    QByteArray keyValues;
    putWord(keyValues, 19);
    keyValues += pair;
    putWord(out, static_cast<std::uint32_t>(keyValues.size()));
    out += keyValues;
    for (std::uint32_t level = 0; level < levels; ++level) {
        const int w = std::max(1, width >> level);
        const int h = std::max(1, height >> level);
        const auto size = static_cast<std::uint32_t>(((w + 3) / 4) * ((h + 3) / 4) * 8);
        putWord(out, size);
        // Noise-like texels, so that compression behaves as on real images.
        QByteArray texels(static_cast<qsizetype>(size), '\0');
        std::uint32_t seed = 12345 + level;
        for (char &c : texels) {
            seed = seed * 1664525u + 1013904223u;
            c = static_cast<char>(seed >> 27);
        }
        out += texels;
    }
    return out;
}

void BM_ParsePlainCameraKtx(benchmark::State &state)
{
    const QByteArray file = cameraKtx();
    for (auto _ : state) {
        const halvane::KtxContainer ktx = halvane::KtxContainer::parse(file);
        benchmark::DoNotOptimize(ktx.levels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size());
}
BENCHMARK(BM_ParsePlainCameraKtx);

void BM_InflateAndParseGzipCameraKtx(benchmark::State &state)
{
    const QByteArray packed = testing_support::gzip(cameraKtx());
    for (auto _ : state) {
        const halvane::KtxContainer ktx =
            halvane::KtxContainer::parse(halvane::gunzipKtx(packed, 256LL << 20));
        benchmark::DoNotOptimize(ktx.levels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * packed.size());
    state.SetLabel("compressed " + std::to_string(packed.size()) + " bytes");
}
BENCHMARK(BM_InflateAndParseGzipCameraKtx)->Unit(benchmark::kMillisecond);

} // namespace
