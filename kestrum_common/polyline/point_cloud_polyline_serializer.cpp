#include "kestrum_common/polyline/point_cloud_polyline_serializer.h"

#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kestrum::common::pointcloud::point_cloud_polyline_serializer {

using Json = nlohmann::ordered_json;

namespace {

double roundToHundredths(double v)
{
    return std::round(v * 100) / 100; // std::round rounds halves away from zero
}

const Json &requireArray(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array())
        throw TypeError(std::string("Polyline JSON needs an array \"") + key + "\"");
    return *it;
}

std::string requirePolylineText(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        throw TypeError(std::string("Polyline JSON needs a text \"") + key + "\"");
    return it->get<std::string>();
}

QUuid requireUuid(const Json &json, const char *key)
{
    return *uuid_parser::parseNullable(requirePolylineText(json, key));
}

} // namespace

Json toDataJson(const PointCloudPolyline &polyline)
{
    if (!polyline.object())
        throw StateError("A polyline without an object cannot be written");
    Json points = Json::array();
    for (const auto &p : polyline.points()) {
        points.push_back(roundToHundredths(p.x()));
        points.push_back(roundToHundredths(p.y()));
        points.push_back(roundToHundredths(p.z()));
    }
    Json edges = Json::array();
    const auto &c = polyline.connections();
    bool previousConsecutive = false;
    std::int64_t previousSecond = 0;
    for (std::size_t k = 0; k + 1 < c.size(); k += 2) {
        const std::int64_t a = c[k];
        const std::int64_t b = c[k + 1];
        if (previousConsecutive && a == previousSecond && b == a + 1 && !edges.empty())
            edges.back() = -b;
        else {
            edges.push_back(a);
            edges.push_back(b);
        }
        previousConsecutive = b == a + 1;
        previousSecond = b;
    }
    Json json = Json::object();
    json["trackingUid"] = uuid_parser::toText(polyline.trackingUid());
    json["sequenceUid"] = uuid_parser::toText(polyline.sequenceUid());
    json["closed"] = "false";
    json["points"] = std::move(points);
    json["edges"] = std::move(edges);
    json["objectName"] = polyline.object()->objectName.toStdString();
    json["objectNamePlural"] = polyline.object()->objectNamePlural.toStdString();
    return json;
}

PointCloudPolyline fromJson(const Json &json)
{
    if (!json.is_object())
        throw TypeError("Polyline JSON is not a map");
    PointCloudPolyline::Fields f;
    f.trackingUid = requireUuid(json, "trackingUid");
    f.sequenceUid = requireUuid(json, "sequenceUid");
    const Json &points = requireArray(json, "points");
    const Json &edges = requireArray(json, "edges");
    AnnotationObject object;
    object.objectName = QString::fromStdString(requirePolylineText(json, "objectName"));
    object.objectNamePlural = QString::fromStdString(requirePolylineText(json, "objectNamePlural"));
    object.color = AnnotationObject::kDefaultColor;
    object.isCountable = false;
    f.object = object;

    if (points.size() % 3 != 0)
        throw RangeError("Polyline \"points\" length is not a multiple of 3");
    f.points->reserve(points.size() / 3);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        f.points->emplace_back(std::int64_t(i / 3), double_parser::toDoubleTypeSafe(points[i]),
                               double_parser::toDoubleTypeSafe(points[i + 1]),
                               double_parser::toDoubleTypeSafe(points[i + 2]));
    }

    if (edges.size() % 2 != 0)
        throw RangeError("Polyline \"edges\" has an odd length");
    for (const auto &e : edges) {
        if (!e.is_number_integer())
            throw TypeError("Polyline \"edges\" element is not an integer");
    }
    const auto pointCount = std::int64_t(f.points->size());
    const auto checkIndex = [pointCount](std::int64_t index) {
        if (index < 0 || index >= pointCount)
            throw RangeError("Polyline edge entry " + std::to_string(index) +
                             " is outside the points");
    };
    for (std::size_t k = 0; k + 1 < edges.size(); k += 2) {
        const auto a = edges[k].get<std::int64_t>();
        const auto b = edges[k + 1].get<std::int64_t>();
        if (b < 0) {
            // Expanded runs never exceed the points, so a hostile number cannot make us
            // allocate without bound.
            if (a + 1 <= -b) {
                checkIndex(a);
                checkIndex(-b);
            }
            for (std::int64_t v = a + 1; v <= -b; ++v) {
                f.connections->push_back(v - 1);
                f.connections->push_back(v);
            }
        } else {
            checkIndex(a);
            checkIndex(b);
            f.connections->push_back(std::min(a, b));
            f.connections->push_back(std::max(a, b));
        }
    }

    const auto qc = json.find("qc_status");
    if (qc != json.end() && !qc->is_null()) {
        if (!qc->is_string())
            throw TypeError("Polyline \"qc_status\" is not a status");
        const auto status = resultQcStatusFromName(QString::fromStdString(qc->get<std::string>()));
        if (!status)
            throw FormatException("Polyline \"qc_status\" has no meaning: " +
                                  qc->get<std::string>());
        f.qcStatus = *status;
    }
    return PointCloudPolyline(std::move(f));
}

} // namespace kestrum::common::pointcloud::point_cloud_polyline_serializer
