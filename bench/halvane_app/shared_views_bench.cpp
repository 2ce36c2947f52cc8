// The costs the shared page views promise: a chart marker move and a datasets table reset.
#include "halvane/shared_widgets/datasets_data_table.h"
#include "halvane/shared_widgets/trajectory_chart.h"

#include "kestrum_api/models/dataset.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

std::vector<kestrum::api::Dataset> benchDatasets(int count, int generation)
{
    std::vector<kestrum::api::Dataset> datasets(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto &dataset = datasets[static_cast<std::size_t>(i)];
        dataset.uid = QStringLiteral("uid-%1-%2").arg(generation).arg(i);
        dataset.slug = QStringLiteral("slug-%1").arg(i);
        dataset.name = QStringLiteral("Dataset %1").arg(i);
        dataset.ownerName = QStringLiteral("owner-%1").arg(i % 50);
        dataset.itemCount = i * 7;
        dataset.sizeBytes = static_cast<std::int64_t>(i) * 123'456;
        dataset.licenseName = QStringLiteral("CC BY 4.0");
        dataset.liked = i % 3 == 0;
    }
    return datasets;
}

void BM_TrajectoryMarkerUpdate(benchmark::State &state)
{
    halvane::TrajectoryData::Samples samples;
    for (int i = 0; i < 5000; ++i)
        samples.push_back(std::vector<double>(7, i * 0.01));
    halvane::TrajectoryChart chart(samples, QStringLiteral("Joint position"), nullptr);
    chart.resize(600, 150);
    // Paints go straight into a pixmap, so each round really draws the chart.
    QPixmap target(chart.size());
    chart.render(&target); // the lines are traced once into the chart's cache
    int step = 0;
    for (auto _ : state) {
        chart.setProgress((step++ % 1000) / 1000.0);
        chart.render(&target);
    }
}
BENCHMARK(BM_TrajectoryMarkerUpdate)->Unit(benchmark::kMicrosecond);

void BM_DatasetsTableReset2000(benchmark::State &state)
{
    halvane::DatasetsDataTable table(benchDatasets(2000, 0), {});
    table.resize(1400, 800);
    table.show();
    QCoreApplication::processEvents();
    int generation = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto datasets = benchDatasets(2000, generation++);
        state.ResumeTiming();
        table.setDatasets(std::move(datasets));
        table.repaint();
    }
}
BENCHMARK(BM_DatasetsTableReset2000)->Unit(benchmark::kMillisecond);

} // namespace
