// Reading a 10 MB page of API records, beside a bare JSON parse of the same bytes.
// The aim: parse plus record reading costs at most twice the bare parse.

#include "kestrum_api/models/organizations_get_response.h"
#include "kestrum_api/models/users_uid_payouts_get_response.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace api = kestrum::api;
using api::Json;

constexpr std::size_t kPageBytes = 10 * 1024 * 1024;

std::string organizationsPage()
{
    Json results = Json::array();
    std::string text;
    std::size_t recordBytes = 0;
    for (int i = 0; text.size() < kPageBytes; ++i) {
        results.push_back(Json{
            {"uid", "6f1c2d3e-4a5b-4c6d-8e7f-" + std::to_string(100000000000 + i)},
            {"name", "Organization number " + std::to_string(i)},
            {"slug", "organization-" + std::to_string(i)},
            {"handle", "org" + std::to_string(i)},
            {"logo", "https://cdn.example.com/logos/" + std::to_string(i) + ".png"},
            {"industry", i % 3 == 0 ? "autonomous_vehicle" : "robotics"},
            {"visibility", i % 2 == 0 ? "public" : "private"},
            {"plan", "enterprise"},
            {"is_verified", i % 2 == 0},
            {"is_active", true},
            {"member_count", i % 97},
            {"team_count", i % 7},
            {"role", "admin"},
            {"billing_status", "active"},
            {"created_at", "2024-03-05T14:07:09.120Z"},
            {"joined_at", "2024-03-05T14:07:09+02:00"},
            {"public_slug", nullptr},
        });
        if (i == 0)
            recordBytes = results.back().dump().size() + 1;
        if (results.size() * recordBytes >= kPageBytes)
            text = Json{{"count", i + 1},
                        {"next", nullptr},
                        {"previous", nullptr},
                        {"results", results}}
                       .dump();
    }
    return text;
}

std::string payoutsPage()
{
    Json results = Json::array();
    std::string text;
    std::size_t recordBytes = 0;
    for (int i = 0; text.size() < kPageBytes; ++i) {
        results.push_back(Json{
            {"date_from", "2024-03-01T00:00:00Z"},
            {"date_to", "2024-03-31T23:59:59.999Z"},
            {"worked_time", 3600 + i},
            {"worked_time_approved", 3000.5},
            {"worked_time_by_task", {{"box", i % 50}, {"cuboid", 12}, {"polygon", 3}}},
            {"hourly_rate", "3.50"},
            {"hourly_rate_currency", "USD"},
            {"payout_total", "120.00"},
            {"payout_total_currency", "USD"},
            {"payout_method", "paypal"},
            {"payout_method_display", "PayPal"},
            {"payout_date", "2024-04-05"},
            {"payout_data", {{"account", "a@b.c"}}},
            {"result_count", i % 300},
            {"exchange_rate", "1.0"},
            {"extras", nullptr},
        });
        if (i == 0)
            recordBytes = results.back().dump().size() + 1;
        if (results.size() * recordBytes >= kPageBytes)
            text = Json{{"next", nullptr}, {"previous", nullptr}, {"results", results}}.dump();
    }
    return text;
}

const std::string &page(int which)
{
    static const std::string organizations = organizationsPage();
    static const std::string payouts = payoutsPage();
    return which == 0 ? organizations : payouts;
}

void BM_BareParse(benchmark::State &state)
{
    const std::string &text = page(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseAndReadRecords(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string &text = page(which);
    for (auto _ : state) {
        const Json parsed = Json::parse(text);
        if (which == 0)
            benchmark::DoNotOptimize(api::OrganizationsGet_Response::fromJson(parsed));
        else
            benchmark::DoNotOptimize(api::UsersUidPayoutsGet_Response::fromJson(parsed));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadRecordsFromParsed(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string &text = page(which);
    const Json parsed = Json::parse(text);
    for (auto _ : state) {
        if (which == 0)
            benchmark::DoNotOptimize(api::OrganizationsGet_Response::fromJson(parsed));
        else
            benchmark::DoNotOptimize(api::UsersUidPayoutsGet_Response::fromJson(parsed));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteRecords(benchmark::State &state)
{
    const std::string &text = page(0);
    const auto records = api::OrganizationsGet_Response::fromJson(Json::parse(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(records.toJson());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Argument 0: a page of organizations (texts, enumerations, date-times);
// 1: a page of payouts (numbers, dates, nested JSON values).
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordsFromParsed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

} // namespace
