// Reading the two most nested answers: a sequence detail with thousands of frames (each with
// its calibration and JSON objects) and a dataset item whose annotation tree holds thousands
// of nodes, beside a bare JSON parse of the same bytes.

#include "kestrum_api/models/dataset_item.h"
#include "kestrum_api/models/dataset_sequence_item_retrieve.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace api = kestrum::api;
using api::Json;

constexpr int kFrames = 3000;
constexpr int kRootNodes = 500;

std::string sequenceDetail()
{
    Json frames = Json::array();
    for (int i = 0; i < kFrames; ++i) {
        const std::string n = std::to_string(i);
        frames.push_back(Json{
            {"uid", "frame-" + n},
            {"index", i},
            {"key", "run-003/" + n},
            {"asset_url", "https://cdn.example.com/seq/" + n + ".pcd"},
            {"image_urls",
             {"https://cdn.example.com/seq/cam_front/" + n + ".jpg",
              "https://cdn.example.com/seq/cam_left/" + n + ".jpg"}},
            {"gpu_texture_urls", Json::array()},
            {"phase_1_labels_url", "https://cdn.example.com/seq/labels/" + n + ".bin"},
            {"phase_1_colors_url", nullptr},
            {"phase_1_intensities_url", "https://cdn.example.com/seq/i/" + n + ".bin"},
            {"phase_1_cuboids_url", nullptr},
            {"total_points", 120000 + i},
            {"frame_box",
             {{"min_x", -50.0},
              {"min_y", -50.0},
              {"min_z", -3.0},
              {"max_x", 50.0},
              {"max_y", 50.0},
              {"max_z", 8.0}}},
            {"export_snippet", Json::object()},
            {"calibration_data",
             {{"dx", 0.1},
              {"dy", 0.0},
              {"dz", 1.8},
              {"qx", 0.0},
              {"qy", 0.0},
              {"qz", 0.0},
              {"qw", 1.0},
              {"frame_index", i},
              {"reference_figures", Json::array()}}},
            {"camera_calibration_data",
             {{"cam_front",
               {{"dx", 1.2},
                {"dy", 0.0},
                {"dz", 1.6},
                {"qx", 0.0},
                {"qy", 0.0},
                {"qz", 0.0},
                {"qw", 1.0},
                {"sensor_id", "cam_front"}}}}},
            {"sensor_position", {{"x", i * 0.5}, {"y", -2.0}, {"z", 0.3}}},
            {"sensor_heading", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}}},
        });
    }
    return Json{{"uid", "seq-12"},
                {"key", "harbour/run-003"},
                {"status", "pending"},
                {"predefined_labels", Json::array()},
                {"frames", frames},
                {"metrics", nullptr},
                {"coc_timeline", Json::array()}}
        .dump();
}

Json annotationNode(int id, int depth)
{
    Json children = Json::array();
    if (depth > 0)
        for (int c = 0; c < 3; ++c)
            children.push_back(annotationNode(id * 4 + c + 1, depth - 1));
    return Json{{"annotation_info",
                 {{"task_name", "polygon"},
                  {"task_object", "vessel"},
                  {"object_uuid", "obj-" + std::to_string(id)},
                  {"data", {{"points", {{0.5, 1.25}, {3.0, 4.0}, {5.5, 6.0}}}}}}},
                {"status", "accepted"},
                {"uid", "node-" + std::to_string(id)},
                {"project_index", 0},
                {"annotator", {{"username", "ana"}, {"full_name", "Ana Ruiz"}}},
                {"reviewer", nullptr},
                {"children", children}};
}

std::string itemWithTree()
{
    Json nodes = Json::array();
    for (int i = 0; i < kRootNodes; ++i)
        nodes.push_back(annotationNode(i, 2)); // 1 + 3 + 9 nodes per root
    return Json{{"key", "quay/000123.jpg"},
                {"annotations", {{"nodes", nodes}, {"projects", {{{"name", "Harbour"}}}}}}}
        .dump();
}

const std::string &body(int which)
{
    static const std::string detail = sequenceDetail();
    static const std::string item = itemWithTree();
    return which == 0 ? detail : item;
}

void BM_BareParse(benchmark::State &state)
{
    const std::string &text = body(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseAndRead(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string &text = body(which);
    for (auto _ : state) {
        const Json parsed = Json::parse(text);
        if (which == 0)
            benchmark::DoNotOptimize(api::DatasetSequenceItemRetrieve::fromJson(parsed));
        else
            benchmark::DoNotOptimize(api::DatasetItem::fromJson(parsed));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteBack(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    const Json parsed = Json::parse(body(which));
    if (which == 0) {
        const auto detail = api::DatasetSequenceItemRetrieve::fromJson(parsed);
        for (auto _ : state)
            benchmark::DoNotOptimize(detail.toJson());
    } else {
        const auto item = api::DatasetItem::fromJson(parsed);
        for (auto _ : state)
            benchmark::DoNotOptimize(item.toJson());
    }
}

// Argument 0: a sequence detail of 3000 frames; 1: an item with 6500 annotation nodes.
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
