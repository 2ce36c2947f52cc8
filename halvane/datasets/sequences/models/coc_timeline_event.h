#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace halvane::sequences {

// One event of a sequence's CoC timeline (the "coc_timeline" value of its metadata).
struct CocTimelineEvent
{
    int startFrame = 0;
    int endFrame = 0;
    QString longitudinal;
    QString lateral;
    QString cocEffectOnEgoBehavior;
    double startTimeS = 0.0;
    double endTimeS = 0.0;
    int cocWindowFrames = 0;

    bool operator==(const CocTimelineEvent &) const = default;

    // The events of a timeline value in input order. A value that is not a list gives none;
    // elements without integer frames, text directions and a non-empty effect are skipped.
    [[nodiscard]] static std::vector<CocTimelineEvent>
    parseList(const nlohmann::ordered_json &value);
};

} // namespace halvane::sequences
