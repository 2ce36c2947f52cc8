#include "halvane/datasets/sequences/models/coc_timeline_event.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace halvane::sequences {

namespace {

using CocJson = nlohmann::ordered_json;

std::optional<int> cocInteger(const CocJson &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<QString> cocText(const CocJson &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

double cocSeconds(const CocJson &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

} // namespace

std::vector<CocTimelineEvent> CocTimelineEvent::parseList(const nlohmann::ordered_json &value)
{
    std::vector<CocTimelineEvent> events;
    if (!value.is_array())
        return events;
    for (const CocJson &element : value) {
        if (!element.is_object())
            continue;
        const auto startFrame = cocInteger(element, "start_frame");
        const auto endFrame = cocInteger(element, "end_frame");
        const auto longitudinal = cocText(element, "longitudinal");
        const auto lateral = cocText(element, "lateral");
        const auto effect = cocText(element, "coc_effect_on_ego_behavior");
        if (!startFrame || !endFrame || !longitudinal || !lateral || !effect || effect->isEmpty())
            continue;
        events.push_back({*startFrame, *endFrame, *longitudinal, *lateral, *effect,
                          cocSeconds(element, "start_time_s"), cocSeconds(element, "end_time_s"),
                          cocInteger(element, "coc_window_frames").value_or(0)});
    }
    return events;
}

} // namespace halvane::sequences
