#include "kestrum_common/polygon/polygon_data_serializer.h"

#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_common/annotations/edge_run_budget.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_common/utils/customer_specific_checks.h"
#include "kestrum_common/utils/double_precision.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace kestrum::common {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kCoordinateFactor = 100;

// --- Writing ---

Json pointToJson(const Point2d &point)
{
    Json json = Json::object();
    json["x"] = point.x;
    json["y"] = point.y;
    return json;
}

Json curveToJson(const std::optional<Polyline2dEdgeCurve> &curve)
{
    if (!curve)
        return nullptr;
    Json json = Json::object();
    json["cp1"] = pointToJson(curve->cp1);
    json["cp2"] = pointToJson(curve->cp2);
    return json;
}

Json uuidOrNull(const std::optional<QUuid> &uuid)
{
    return uuid ? Json(uuid_parser::toText(*uuid)) : Json(nullptr);
}

Json singleLineToJson(const Polyline2d &polyline)
{
    const auto positions = polyline.getVerticesIfSingleLineWithNoBranches();
    if (!positions)
        throw StateError("Vertices list must be provided for single line polylines");
    const bool closed = polyline.type() == Polyline2dType::singleLineClosed;
    Json json = Json::object();
    Json vertices = Json::array();
    for (const Point2d &position : *positions)
        vertices.push_back(pointToJson(position));
    json["vertices"] = std::move(vertices);
    json["closed"] = closed;
    const auto curves = polyline.getEdgesCurvesIfSingleLineWithNoBranches();
    if (curves && std::any_of(curves->begin(), curves->end(),
                              [](const auto &curve) { return curve.has_value(); })) {
        Json entries = Json::array();
        for (const auto &curve : *curves)
            entries.push_back(curveToJson(curve));
        json["edges_curves"] = std::move(entries);
    }
    return json;
}

Json graphToJson(const Polyline2d &polyline)
{
    const auto &vertices = polyline.vertices();
    Json points = Json::array();
    for (const auto &vertex : vertices) {
        points.push_back(
            double_precision::toPrecisionWithFactor(kCoordinateFactor, vertex.position.x));
        points.push_back(
            double_precision::toPrecisionWithFactor(kCoordinateFactor, vertex.position.y));
    }
    std::unordered_map<QUuid, std::int64_t, UuidHash> indexOfUid;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        indexOfUid.try_emplace(vertices[i].uid, static_cast<std::int64_t>(i));

    const auto &sides = polyline.sidesList();
    const bool anyCurved = std::any_of(sides.begin(), sides.end(),
                                       [](const auto &side) { return side.curve.has_value(); });

    std::vector<std::int64_t> edges;
    struct KindColumn
    {
        Polyline2dEdgeClassificationBy kind;
        std::vector<std::int64_t> labels;
    };
    std::vector<KindColumn> kinds;
    std::size_t pairs = 0;
    const Polyline2dEdge *previous = nullptr;
    std::int64_t previousStart = -1;
    std::int64_t previousEnd = -1;
    for (const auto &side : sides) {
        const auto from = indexOfUid.find(side.from.uid);
        const auto to = indexOfUid.find(side.to.uid);
        if (from == indexOfUid.end() || to == indexOfUid.end())
            throw StateError("Edge references a vertex that is not in the polyline");
        const std::int64_t start = from->second;
        const std::int64_t end = to->second;
        const bool continuesRun = !anyCurved && previous && previousEnd == previousStart + 1 &&
                                  start == previousEnd && end == start + 1 &&
                                  side.classifications == previous->classifications;
        previous = &side;
        previousStart = start;
        previousEnd = end;
        if (continuesRun) {
            edges.back() = -end;
            continue;
        }
        edges.push_back(start);
        edges.push_back(end);
        ++pairs;
        for (const auto &result : side.classifications) {
            auto column = std::find_if(kinds.begin(), kinds.end(), [&](const auto &candidate) {
                return candidate.kind == result.classificationBy;
            });
            if (column == kinds.end()) {
                kinds.push_back(
                    {result.classificationBy, std::vector<std::int64_t>(pairs - 1, -1)});
                column = kinds.end() - 1;
            }
            column->labels.push_back(result.labelIndex());
        }
        for (auto &column : kinds) {
            if (column.labels.size() < pairs)
                column.labels.resize(pairs, -1);
        }
    }

    Json json = Json::object();
    json["type"] = "complex";
    const auto &object = polyline.object();
    json["objectName"] = object ? Json(object->objectName.toStdString()) : Json(nullptr);
    json["objectNamePlural"] =
        object ? Json(object->objectNamePlural.toStdString()) : Json(nullptr);
    json["trackingUid"] = uuidOrNull(polyline.trackingUid());
    json["sequenceUid"] = uuidOrNull(polyline.sequenceUid());
    json["points"] = std::move(points);
    json["edges"] = edges;
    json["closed"] = "false";
    Json classifications = Json::array();
    for (const auto &column : kinds) {
        Json entry = Json::object();
        entry["name"] = column.kind.name.toStdString();
        Json classes = Json::array();
        for (const QString &label : column.kind.classes)
            classes.push_back(label.toStdString());
        entry["classes"] = std::move(classes);
        entry["edges_classes"] = column.labels;
        classifications.push_back(std::move(entry));
    }
    json["edges_classifications"] = std::move(classifications);
    if (anyCurved) {
        Json curves = Json::array();
        for (const auto &side : sides)
            curves.push_back(curveToJson(side.curve));
        json["edges_curves"] = std::move(curves);
    }
    return json;
}

// --- Reading ---

const Json *member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A member that is absent or null reads as absent.
const Json *presentMember(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

const Json &requireArray(const Json *value, const std::string &key)
{
    if (!value || !value->is_array())
        throw TypeError("`" + key + "` must be a list");
    return *value;
}

std::string requireString(const Json &value, const std::string &key)
{
    if (!value.is_string())
        throw TypeError("`" + key + "` must be a string");
    return value.get<std::string>();
}

std::int64_t requireInteger(const Json &value, const std::string &key)
{
    if (!value.is_number_integer())
        throw TypeError("`" + key + "` must hold integers");
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw RangeError("`" + key + "` holds a number out of range");
    return value.get<std::int64_t>();
}

std::optional<QUuid> readUuid(const Json &json, const char *key)
{
    const Json *value = presentMember(json, key);
    if (!value)
        return std::nullopt;
    return uuid_parser::parseNullable(requireString(*value, key));
}

Point2d readPoint(const Json &json)
{
    if (!json.is_object())
        throw TypeError("A point must be an object with \"x\" and \"y\"");
    const Json *x = member(json, "x");
    const Json *y = member(json, "y");
    if (!x || !y)
        throw TypeError("A point must have \"x\" and \"y\"");
    return {double_parser::toDoubleTypeSafe(*x), double_parser::toDoubleTypeSafe(*y)};
}

std::optional<Polyline2dEdgeCurve> readCurve(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const Json *cp1 = member(json, "cp1");
    const Json *cp2 = member(json, "cp2");
    if (!cp1 || !cp2 || !cp1->is_object() || !cp2->is_object())
        return std::nullopt;
    return Polyline2dEdgeCurve{readPoint(*cp1), readPoint(*cp2)};
}

Polyline2d readLegacy(const Json &json, std::optional<QUuid> objectUid)
{
    const Json *verticesJson = member(json, "vertices");
    if (!verticesJson || verticesJson->is_null())
        throw FormatException("`vertices` is missing in JSON");
    if (!verticesJson->is_array())
        throw TypeError("`vertices` must be a list");
    std::vector<Point2d> points;
    points.reserve(verticesJson->size());
    for (const Json &vertex : *verticesJson)
        points.push_back(readPoint(vertex));

    bool closed = true;
    if (const Json *closedJson = presentMember(json, "closed")) {
        if (!closedJson->is_boolean())
            throw TypeError("`closed` must be a boolean");
        closed = closedJson->get<bool>();
    }
    const Json *curves = member(json, "edges_curves");
    if (!curves || !curves->is_array() || curves->empty())
        return Polyline2d::fromVerticesPositionsList(closed, points, objectUid);

    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(points.size());
    for (const Point2d &point : points)
        vertices.emplace_back(point);
    const std::size_t n = vertices.size();
    const std::size_t sideCount = n <= 1 ? 0 : (closed && n > 2 ? n : n - 1);
    std::vector<Polyline2dEdge> edges;
    edges.reserve(sideCount);
    for (std::size_t i = 0; i < sideCount; ++i) {
        const auto curve = i < curves->size() ? readCurve((*curves)[i]) : std::nullopt;
        edges.push_back({vertices[i], vertices[(i + 1) % n], {}, curve});
    }
    Polyline2dAttributes attributes;
    attributes.trackingUid = objectUid;
    return Polyline2d(edges,
                      closed ? Polyline2dType::singleLineClosed : Polyline2dType::singleLineOpen,
                      std::move(vertices), std::move(attributes));
}

struct KindLabels
{
    Polyline2dEdgeClassificationBy kind;
    std::vector<std::int64_t> labels;
};

std::vector<KindLabels> readClassificationKinds(const Json &json)
{
    std::vector<KindLabels> kinds;
    const Json *list = presentMember(json, "edges_classifications");
    if (!list)
        return kinds;
    for (const Json &entry : requireArray(list, "edges_classifications")) {
        if (!entry.is_object())
            throw TypeError("`edges_classifications` must hold objects");
        Polyline2dEdgeClassificationBy kind;
        const Json *name = member(entry, "name");
        kind.name = QString::fromStdString(requireString(name ? *name : Json(), "name"));
        for (const Json &label : requireArray(member(entry, "classes"), "classes"))
            kind.classes.append(QString::fromStdString(requireString(label, "classes")));
        std::vector<std::int64_t> labels;
        for (const Json &index : requireArray(member(entry, "edges_classes"), "edges_classes"))
            labels.push_back(requireInteger(index, "edges_classes"));
        const auto known = std::find_if(kinds.begin(), kinds.end(), [&](const auto &candidate) {
            return candidate.kind == kind;
        });
        if (known != kinds.end())
            known->labels = std::move(labels);
        else
            kinds.push_back({std::move(kind), std::move(labels)});
    }
    return kinds;
}

Polyline2d readGraph(const Json &json, const std::optional<QString> &imageName,
                     std::optional<QUuid> objectUid)
{
    std::optional<int> axes;
    std::int64_t stride = 2;
    if (const Json *axesJson = presentMember(json, "axes")) {
        stride = requireInteger(*axesJson, "axes");
        // A stride below 2 cannot hold a point (0 would never advance through "points").
        if (stride < 2 || stride > std::numeric_limits<int>::max())
            throw RangeError("`axes` must be at least 2, got " + std::to_string(stride));
        axes = static_cast<int>(stride);
    }
    const Json &points = requireArray(member(json, "points"), "points");
    if (points.size() % static_cast<std::size_t>(stride) != 0)
        throw RangeError("`points` length does not fit " + std::to_string(stride) + " axes");
    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(points.size() / stride);
    std::optional<std::vector<double>> zValues;
    if (stride == 3)
        zValues.emplace();
    for (std::size_t p = 0; p < points.size(); p += static_cast<std::size_t>(stride)) {
        vertices.emplace_back(Point2d{double_parser::toDoubleTypeSafe(points[p]),
                                      double_parser::toDoubleTypeSafe(points[p + 1])});
        if (zValues)
            zValues->push_back(double_parser::toDoubleTypeSafe(points[p + 2]));
    }

    const Json &edgeNumbers = requireArray(member(json, "edges"), "edges");
    if (edgeNumbers.size() % 2 != 0)
        throw RangeError("`edges` must hold pairs of indices");
    const auto kinds = readClassificationKinds(json);
    const Json *curves = presentMember(json, "edges_curves");
    if (curves)
        requireArray(curves, "edges_curves");

    const auto vertexCount = static_cast<std::int64_t>(vertices.size());
    const auto checkIndex = [&](std::int64_t index) {
        if (index < 0 || index >= vertexCount)
            throw RangeError("Edge index " + std::to_string(index) + " is outside the " +
                             std::to_string(vertexCount) + " vertices");
    };
    EdgeRunBudget budget(vertexCount, edgeNumbers.size() / 2);
    std::vector<Polyline2dEdge> edges;
    for (std::size_t p = 0; p * 2 < edgeNumbers.size(); ++p) {
        const std::int64_t a = requireInteger(edgeNumbers[p * 2], "edges");
        const std::int64_t b = requireInteger(edgeNumbers[p * 2 + 1], "edges");
        Polyline2dClassifications results;
        for (const auto &kind : kinds) {
            if (p >= kind.labels.size() || kind.labels[p] < 0)
                continue;
            const std::int64_t label = kind.labels[p];
            if (label < kind.kind.classes.size())
                results.push_back({kind.kind, kind.kind.classes[static_cast<int>(label)]});
        }
        checkIndex(a);
        if (b < 0) {
            // A run a -> a + 1 -> ... -> -b.
            if (b <= -vertexCount)
                checkIndex(vertexCount);
            budget.takeRun(-b - a);
            for (std::int64_t i = a + 1; i <= -b; ++i)
                edges.push_back({vertices[i - 1], vertices[i], results, std::nullopt});
            continue;
        }
        checkIndex(b);
        const auto curve = curves && p < curves->size() ? readCurve((*curves)[p]) : std::nullopt;
        edges.push_back({vertices[a], vertices[b], std::move(results), curve});
    }

    Polyline2dType type = Polyline2dType::complex;
    if (const Json *typeJson = member(json, "type"))
        type = polyline2d_type_serializer::fromJsonValue(requireString(*typeJson, "type"));

    Polyline2dAttributes attributes;
    attributes.axes = axes;
    attributes.zValues = std::move(zValues);
    attributes.trackingUid = objectUid ? objectUid : readUuid(json, "trackingUid");
    attributes.sequenceUid = readUuid(json, "sequenceUid");
    // The writer puts "objectName": null for a graph without object; that reads as none.
    if (const Json *objectName = presentMember(json, "objectName")) {
        const Json *plural = member(json, "objectNamePlural");
        AnnotationObject object;
        object.objectName = QString::fromStdString(requireString(*objectName, "objectName"));
        object.objectNamePlural =
            QString::fromStdString(requireString(plural ? *plural : Json(), "objectNamePlural"));
        attributes.object = std::move(object);
    }
    attributes.classificationPipeline =
        PolygonDataSerializer::classificationPipelineForImage(imageName);
    return Polyline2d(edges, type, std::move(vertices), std::move(attributes));
}

} // namespace

Polyline2d PolygonDataSerializer::fromJson(const nlohmann::ordered_json &json,
                                           const std::optional<QString> &imageName,
                                           std::optional<QUuid> objectUid)
{
    if (!json.is_object())
        throw TypeError("Polygon data must be a JSON object");
    if (json.contains("vertices"))
        return readLegacy(json, objectUid);
    return readGraph(json, imageName, objectUid);
}

std::vector<Polyline2dEdgeClassificationBy>
PolygonDataSerializer::classificationPipelineForImage(const std::optional<QString> &imageName)
{
    if (!CustomerSpecificChecks::isOmbrelImage(imageName))
        return {};
    return {Polyline2dEdgeClassificationBy{
        QStringLiteral("occlusion"), {QStringLiteral("occluded"), QStringLiteral("visible")}}};
}

nlohmann::ordered_json PolygonDataSerializer::toJson(const Polyline2d &polyline)
{
    if (polyline.type() == Polyline2dType::complex)
        return graphToJson(polyline);
    return singleLineToJson(polyline);
}

nlohmann::ordered_json Polyline2d::toJson() const
{
    return PolygonDataSerializer::toJson(*this);
}

} // namespace kestrum::common
