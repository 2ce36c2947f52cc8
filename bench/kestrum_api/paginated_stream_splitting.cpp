// Splitting a 100 MB JSON array of datasets into items as it arrives in 64 KB pieces, each
// item parsed and read as soon as it is complete. Reports items per second, bytes per second
// and the most bytes held for an unfinished item (memory must stay near one item, not grow
// with the body).

#include "kestrum_api/models/dataset.h"
#include "kestrum_api/operations/json_object_splitter.h"
#include "kestrum_api/runtime/api_record_reader.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

namespace api = kestrum::api;
using api::Json;

constexpr std::size_t kBodyBytes = 100 * 1024 * 1024;
constexpr std::size_t kPieceBytes = 64 * 1024;

struct Body
{
    std::string text;
    std::size_t items = 0;
    std::size_t largestItem = 0;
};

const Body &body()
{
    static const Body made = [] {
        Body b;
        b.text.reserve(kBodyBytes + 4096);
        b.text += '[';
        for (std::size_t i = 0; b.text.size() < kBodyBytes; ++i) {
            const Json item{
                {"uid", "6f1c2d3e-4a5b-4c6d-8e7f-" + std::to_string(100000000000 + i)},
                {"name", "Dataset {" + std::to_string(i) + "} \"quoted\""},
                {"slug", "dataset-" + std::to_string(i)},
                {"is_sequence", i % 2 == 0},
                {"owner_name", "owner" + std::to_string(i % 97)},
                {"description", std::string(400, 'd')},
                {"item_count", i * 3},
                {"tags", Json::array({"road", "city", "night"})},
            };
            const std::string text = item.dump();
            if (i != 0)
                b.text += ',';
            b.text += text;
            ++b.items;
            b.largestItem = std::max(b.largestItem, text.size());
        }
        b.text += ']';
        return b;
    }();
    return made;
}

void BM_SplitAndReadDatasets(benchmark::State &state)
{
    const Body &input = body();
    std::size_t peakPending = 0;
    for (auto _ : state) {
        std::size_t items = 0;
        api::JsonObjectSplitter splitter([&items](std::string_view text) {
            const Json parsed = Json::parse(text.begin(), text.end());
            auto dataset = api::readApiRecord<api::Dataset>(parsed);
            benchmark::DoNotOptimize(dataset);
            ++items;
        });
        for (std::size_t at = 0; at < input.text.size(); at += kPieceBytes) {
            const std::size_t size = std::min(kPieceBytes, input.text.size() - at);
            splitter.feed(input.text.data() + at, size);
            peakPending = std::max(peakPending, splitter.pendingBytes());
        }
        if (items != input.items)
            state.SkipWithError("lost items");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * input.items));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.text.size()));
    state.counters["peak_pending_bytes"] = static_cast<double>(peakPending);
    state.counters["largest_item_bytes"] = static_cast<double>(input.largestItem);
    state.counters["piece_bytes"] = static_cast<double>(kPieceBytes);
}
BENCHMARK(BM_SplitAndReadDatasets)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SplitOnly(benchmark::State &state)
{
    const Body &input = body();
    for (auto _ : state) {
        std::size_t items = 0;
        api::JsonObjectSplitter splitter([&items](std::string_view) { ++items; });
        for (std::size_t at = 0; at < input.text.size(); at += kPieceBytes)
            splitter.feed(input.text.data() + at, std::min(kPieceBytes, input.text.size() - at));
        benchmark::DoNotOptimize(items);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * input.items));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.text.size()));
}
BENCHMARK(BM_SplitOnly)->Unit(benchmark::kMillisecond);

} // namespace
