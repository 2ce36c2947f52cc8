// The cost of reading catalogue texts, as pages do many times per frame.
#include "halvane/i18n/s.h"

#include "kestrum_common/localizations/locale.h"

#include <benchmark/benchmark.h>

namespace {

void loadGerman()
{
    halvane::S::load(
        kestrum::common::Locale{QStringLiteral("de"), std::nullopt, QStringLiteral("CH")});
}

void BM_FixedText(benchmark::State &state)
{
    loadGerman();
    const halvane::S s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.homeButtonLogout());
}
BENCHMARK(BM_FixedText);

void BM_TemplateWithTwoArguments(benchmark::State &state)
{
    loadGerman();
    const halvane::S s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.cameraWindow_maskLoadIndicator_loading(12, 40));
}
BENCHMARK(BM_TemplateWithTwoArguments);

void BM_PluralMessage(benchmark::State &state)
{
    loadGerman();
    const halvane::S s;
    qint64 count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.publicDatasets_facets_resultsCount(count++ % 5));
}
BENCHMARK(BM_PluralMessage);

void BM_SelectMessage(benchmark::State &state)
{
    loadGerman();
    const halvane::S s;
    const QString choice = QStringLiteral("webhooks");
    for (auto _ : state)
        benchmark::DoNotOptimize(s.settingsMenuItems(choice));
}
BENCHMARK(BM_SelectMessage);

} // namespace
