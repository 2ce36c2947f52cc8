#include "kestrum_api/records/station_metrics_serializer.h"

#include "kestrum_api/runtime/api_record_codec.h"

#include <string_view>

namespace kestrum::api {

namespace {

constexpr const char *kRecord = "StationMetrics";

int slotOf(std::string_view key)
{
    if (key == "sessionDefinitionUid")
        return 0;
    if (key == "reviewSessionDefinitionUid")
        return 1;
    if (key == "metrics")
        return 2;
    if (key == "reviewMetrics")
        return 3;
    return -1;
}

} // namespace

StationMetrics StationMetricsSerializer::fromJson(const Json &object)
{
    using namespace codec;
    const Json::object_t &entries = requireObject(object, kRecord);
    const Json *values[4] = {};
    collectSlots(entries, values, slotOf);

    StationMetrics station;
    if (values[0])
        station.sessionDefinitionUid = readText(*values[0], Where{kRecord, "sessionDefinitionUid"});
    if (values[1])
        station.reviewSessionDefinitionUid =
            readText(*values[1], Where{kRecord, "reviewSessionDefinitionUid"});
    if (values[2])
        station.metrics = readRecord<SessionMetrics>(*values[2], Where{kRecord, "metrics"});
    if (values[3])
        station.reviewMetrics =
            readRecord<SessionMetrics>(*values[3], Where{kRecord, "reviewMetrics"});
    return station;
}

} // namespace kestrum::api
