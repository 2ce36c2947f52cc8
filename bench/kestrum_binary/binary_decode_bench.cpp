// Decode speed of frame bodies fed in network-sized chunks, beside memcpy of the same bytes;
// half-float conversion cost; the writer's longest event-loop stall.
#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_binary/kestrum_binary_stream_decoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

using namespace kestrum::binary;

namespace {

// A point file of about `bytes` bytes: header, metadata, half-float payload.
QByteArray pointFile(qint64 bytes)
{
    const qint64 points = bytes / 6;
    const QByteArray metadata =
        "{\"_total_points\":" + QByteArray::number(points) + ",\"sensor\":\"lidar-top\"}";
    QByteArray file(5 + metadata.size() + points * 6, Qt::Uninitialized);
    file[0] = 1;
    qToLittleEndian<quint32>(static_cast<quint32>(metadata.size()), file.data() + 1);
    std::memcpy(file.data() + 5, metadata.constData(), static_cast<std::size_t>(metadata.size()));
    std::mt19937 random(7);
    for (qint64 i = 5 + metadata.size(); i < file.size(); ++i)
        file[i] = static_cast<char>(random());
    return file;
}

const QByteArray &fileOfSize(qint64 bytes)
{
    static QByteArray small = pointFile(720 * 1024);
    static QByteArray large = pointFile(60 * 1024 * 1024);
    return bytes < 1024 * 1024 ? small : large;
}

void BM_StreamDecode(benchmark::State &state)
{
    const QByteArray &file = fileOfSize(state.range(0));
    const qint64 chunk = state.range(1);
    for (auto _ : state) {
        KestrumBinaryStreamDecoder decoder(KestrumBinaryExtension::klp,
                                           KestrumBinaryType::float16LikeArray, "f.klp");
        for (qint64 offset = 0; offset < file.size(); offset += chunk)
            decoder.feed(file.constData() + offset, std::min(chunk, file.size() - offset));
        decoder.finish();
        benchmark::DoNotOptimize(decoder.array()->data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The same bytes copied in the same chunks into a fresh buffer (as the decoder's fresh array).
void BM_MemcpyFresh(benchmark::State &state)
{
    const QByteArray &file = fileOfSize(state.range(0));
    const qint64 chunk = state.range(1);
    for (auto _ : state) {
        auto *target = static_cast<char *>(std::calloc(static_cast<std::size_t>(file.size()), 1));
        for (qint64 offset = 0; offset < file.size(); offset += chunk)
            std::memcpy(target + offset, file.constData() + offset,
                        static_cast<std::size_t>(std::min(chunk, file.size() - offset)));
        benchmark::DoNotOptimize(target);
        std::free(target);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The same bytes copied in the same chunks into a buffer already paged in.
void BM_MemcpyWarm(benchmark::State &state)
{
    const QByteArray &file = fileOfSize(state.range(0));
    const qint64 chunk = state.range(1);
    std::vector<char> target(static_cast<std::size_t>(file.size()), 1);
    for (auto _ : state) {
        for (qint64 offset = 0; offset < file.size(); offset += chunk)
            std::memcpy(target.data() + offset, file.constData() + offset,
                        static_cast<std::size_t>(std::min(chunk, file.size() - offset)));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void decodeArguments(benchmark::internal::Benchmark *benchmark)
{
    for (const qint64 size : {720LL * 1024, 60LL * 1024 * 1024})
        for (const qint64 chunk : {16LL * 1024, 64LL * 1024})
            benchmark->Args({size, chunk});
    benchmark->ArgNames({"bytes", "chunk"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_StreamDecode)->Apply(decodeArguments);
BENCHMARK(BM_MemcpyFresh)->Apply(decodeArguments);
BENCHMARK(BM_MemcpyWarm)->Apply(decodeArguments);

void BM_FromHalfFloat(benchmark::State &state)
{
    std::vector<std::uint16_t> bits(4096);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<std::uint16_t>(i * 16);
    for (auto _ : state) {
        double sum = 0;
        for (const std::uint16_t value : bits)
            sum += HalfFloatUtils::fromHalfFloat(value).value_or(0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bits.size()));
}

void BM_ToHalfFloat(benchmark::State &state)
{
    std::vector<double> values(4096);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = (static_cast<double>(i) - 2048) * 13.37;
    for (auto _ : state) {
        unsigned sum = 0;
        for (const double value : values)
            sum += HalfFloatUtils::toHalfFloat(value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

BENCHMARK(BM_FromHalfFloat);
BENCHMARK(BM_ToHalfFloat);

// Streams a written 60 MB label container while a zero-delay heartbeat timer runs; the
// longest gap between heartbeats is the longest time the event loop was held.
void BM_WriterLongestStall(benchmark::State &state)
{
    const qint64 bytes = state.range(0);
    double longestMs = 0;
    qint64 slices = 0;
    for (auto _ : state) {
        auto array = TypedArray::create(KestrumBinaryType::uint8Array, bytes);
        std::memset(array->data(), 3, static_cast<std::size_t>(bytes));
        auto bin = KestrumBinary::create(array, nlohmann::ordered_json::object());
        QObject context;
        bool done = false;
        qint64 received = 0;
        QElapsedTimer sinceBeat;
        QTimer heartbeat;
        heartbeat.setInterval(0);
        QObject::connect(&heartbeat, &QTimer::timeout, &context, [&] {
            longestMs = std::max(longestMs, sinceBeat.nsecsElapsed() / 1e6);
            sinceBeat.restart();
        });
        sinceBeat.start();
        heartbeat.start();
        bin->stream().listen(&context, {[&](const QByteArray &chunk) {
                                            received += chunk.size();
                                            ++slices;
                                        },
                                        {},
                                        [&] { done = true; }});
        while (!done)
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(received);
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["slices"] =
        benchmark::Counter(static_cast<double>(slices), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_WriterLongestStall)
    ->Arg(60LL * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
