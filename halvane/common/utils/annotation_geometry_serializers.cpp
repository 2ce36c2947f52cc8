#include "halvane/common/utils/annotation_geometry_serializers.h"

#include "halvane/common/utils/format_exception.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvane {

namespace {

[[noreturn]] void fail(const nlohmann::ordered_json &json)
{
    throw FormatException(QStringLiteral("Unable to parse to Edge. Invalid JSON"),
                          QString::fromStdString(json.dump(
                              -1, ' ', false, nlohmann::detail::error_handler_t::replace)));
}

double toDouble(const nlohmann::ordered_json &value, const nlohmann::ordered_json &source)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed =
            QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    fail(source);
}

std::pair<double, double> toPair(const nlohmann::ordered_json &value,
                                 const nlohmann::ordered_json &source)
{
    if (!value.is_array() || value.size() < 2)
        fail(source);
    return {toDouble(value[0], source), toDouble(value[1], source)};
}

} // namespace

Edge EdgeSerializer::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object() || !json.contains("x") || !json.contains("yy"))
        fail(json);
    Edge edge;
    edge.x = toDouble(json["x"], json);
    edge.yy = toPair(json["yy"], json);
    if (json.contains("xz") && !json["xz"].is_null())
        edge.xz = toPair(json["xz"], json);
    return edge;
}

nlohmann::ordered_json BoxDataSerializer::toJson(double left, double top, double width,
                                                 double height)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["left"] = left;
    json["top"] = top;
    json["width"] = width;
    json["height"] = height;
    return json;
}

} // namespace halvane
