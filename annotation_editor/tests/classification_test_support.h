#pragma once

// A classification configuration shared by the classification tests:
//   Bulb state (sequence)                labels Red_On, Green_On
//     Occluded (sequence, under Red_On)  labels yes, no
//       Occlusion level (sequence)       labels low, high
//     Blinking (sequence)                labels yes, no
//   Kind (frame)                         labels car, truck
//     Lane (frame)                       labels left, right
//   Asset tag (asset)                    labels tagged

#include "annotation_editor/editor/figure_classification_configuration.h"
#include "annotation_editor/editor/figure_classification_result.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace classification_test {

using annotation_editor::FigureClassificationBy;
using annotation_editor::FigureClassificationForest;
using annotation_editor::FigureClassificationLabel;
using annotation_editor::FigureClassificationResult;
using annotation_editor::FigureClassificationStationPtr;
using annotation_editor::ObjectClassificationPipelineConfiguration;
using Json = nlohmann::ordered_json;

// "00000000-0000-0000-0000-0000000000<nn>"
inline std::string uid(int n)
{
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-0000000000%02d", n);
    return text;
}

inline Json classificationJson(int id, const char *name,
                               std::initializer_list<std::pair<int, const char *>> labels)
{
    Json entry{{"classification_by_uid", uid(id)}, {"classification_by_name", name}};
    entry["labels_config"] = Json::array();
    for (const auto &[labelId, labelName] : labels)
        entry["labels_config"].push_back({{"label_uid", uid(labelId)}, {"label_name", labelName}});
    return entry;
}

inline Json stationJson(int id, Json extra = Json::object())
{
    Json station{{"classification_by_uid", uid(id)}};
    for (auto &[key, value] : extra.items())
        station[key] = value;
    return station;
}

inline Json configurationJson()
{
    Json config;
    config["classifications"] =
        Json::array({classificationJson(1, "Bulb state", {{11, "Red_On"}, {12, "Green_On"}}),
                     classificationJson(2, "Occluded", {{21, "yes"}, {22, "no"}}),
                     classificationJson(3, "Occlusion level", {{31, "low"}, {32, "high"}}),
                     classificationJson(4, "Blinking", {{41, "yes"}, {42, "no"}}),
                     classificationJson(5, "Kind", {{51, "car"}, {52, "truck"}}),
                     classificationJson(6, "Lane", {{61, "left"}, {62, "right"}}),
                     classificationJson(7, "Asset tag", {{71, "tagged"}})});
    const Json occluded =
        stationJson(2, {{"upstream_labels_filter", Json::array({{{"label_uid", uid(11)}}})},
                        {"children", Json::array({stationJson(3)})}});
    const Json bulb = stationJson(
        1, {{"scope", "sequence"},
            {"children", Json::array({occluded, stationJson(4, {{"scope", nullptr}})})}});
    const Json kind = stationJson(
        5, {{"scope", "frame"}, {"children", Json::array({stationJson(6, {{"scope", "frame"}})})}});
    const Json light{
        {"classification_tree", Json::array({bulb, kind, stationJson(7, {{"scope", "asset"}})})},
        {"object_name", "light"},
        {"tools", Json::array({"cuboid 3d", "polyline 3d"})}};
    const Json sign{{"classification_tree", Json::array()},
                    {"object_name", "sign"},
                    {"object_name_plural", "signs"},
                    {"tools", nullptr}};
    config["object_configurations"] = Json::array({light, sign});
    return config;
}

struct LightStations
{
    ObjectClassificationPipelineConfiguration configuration;
    FigureClassificationStationPtr bulb, occluded, level, blinking, kind, lane, asset;
};

inline LightStations lightStations()
{
    LightStations s;
    s.configuration = annotation_editor::figure_classification_configuration_serializer::fromJson(
                          configurationJson())
                          .at(0);
    const auto &roots = s.configuration.stationConfigurations;
    s.bulb = roots.at(0);
    s.occluded = s.bulb->children.at(0);
    s.level = s.occluded->children.at(0);
    s.blinking = s.bulb->children.at(1);
    s.kind = roots.at(1);
    s.lane = s.kind->children.at(0);
    s.asset = roots.at(2);
    return s;
}

inline FigureClassificationLabel labelOf(const FigureClassificationStationPtr &station, int index)
{
    return station->classification.labels.at(static_cast<std::size_t>(index));
}

inline FigureClassificationResult answer(const FigureClassificationStationPtr &station, int label,
                                         FigureClassificationForest children = {},
                                         std::optional<QString> frameKey = std::nullopt)
{
    return {labelOf(station, label), station, std::move(children), std::move(frameKey)};
}

} // namespace classification_test
