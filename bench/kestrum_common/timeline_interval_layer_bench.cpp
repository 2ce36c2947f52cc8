// Painting one interval row of 200,000 items (one frame of the layered timeline), over the
// whole range and zoomed in, and the first paint that sorts a new item list.

#include "kestrum_common/timeline/timeline_interval_layer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>

using namespace kestrum::common;

namespace {

struct BenchEntry
{
    std::int64_t start;
    QString label;
};

constexpr std::int64_t kBenchRangeNs = 3600LL * 1'000'000'000; // one hour
constexpr int kBenchItems = 200'000;

std::shared_ptr<const std::vector<BenchEntry>> benchEntries()
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> start(0, kBenchRangeNs);
    auto entries = std::make_shared<std::vector<BenchEntry>>();
    entries->reserve(kBenchItems);
    for (int i = 0; i < kBenchItems; ++i)
        entries->push_back({start(random), QStringLiteral("message %1").arg(i)});
    return entries;
}

std::shared_ptr<TimelineIntervalLayer<BenchEntry>>
benchLayer(std::shared_ptr<const std::vector<BenchEntry>> entries)
{
    return std::make_shared<TimelineIntervalLayer<BenchEntry>>(
        QStringLiteral("bench"), QColor(Qt::blue), 22, std::move(entries),
        TimelineIntervalLayer<BenchEntry>::Accessors{
            [](const BenchEntry &e) { return e.start; },
            [](const BenchEntry &) { return QColor(0xFF3B82F6); },
            [](const BenchEntry &e) { return e.label; },
            [](const BenchEntry &e) { return e.label; }},
        nullptr);
}

void paintRow(benchmark::State &state, std::int64_t windowNs)
{
    const auto layer = benchLayer(benchEntries());
    QImage image(1200, 22, QImage::Format_ARGB32_Premultiplied);
    const std::int64_t visibleStart = kBenchRangeNs / 2;
    const TimelineGeometry geometry{
        0,   kBenchRangeNs, visibleStart, std::min(kBenchRangeNs, visibleStart + windowNs),
        180, 1200};
    const TimelineGeometry whole{0, kBenchRangeNs, 0, kBenchRangeNs, 180, 1200};
    const TimelineGeometry &shown = windowNs >= kBenchRangeNs ? whole : geometry;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer->paintBody(painter, QSizeF(1200, 22), shown);
    }
}

void BM_IntervalRowWholeRange(benchmark::State &state)
{
    paintRow(state, kBenchRangeNs);
}
BENCHMARK(BM_IntervalRowWholeRange)->Unit(benchmark::kMillisecond);

void BM_IntervalRowTenSecondWindow(benchmark::State &state)
{
    paintRow(state, 10LL * 1'000'000'000);
}
BENCHMARK(BM_IntervalRowTenSecondWindow)->Unit(benchmark::kMillisecond);

void BM_IntervalRowFirstPaintSorts(benchmark::State &state)
{
    const auto entries = benchEntries();
    QImage image(1200, 22, QImage::Format_ARGB32_Premultiplied);
    const TimelineGeometry geometry{0, kBenchRangeNs, 0, kBenchRangeNs / 60, 180, 1200};
    for (auto _ : state) {
        const auto layer = benchLayer(entries);
        QPainter painter(&image);
        layer->paintBody(painter, QSizeF(1200, 22), geometry);
    }
}
BENCHMARK(BM_IntervalRowFirstPaintSorts)->Unit(benchmark::kMillisecond);

} // namespace
