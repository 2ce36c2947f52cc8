#include "halvane/annotations/cuboid_annotation.h"

#include "halvane/common/utils/format_exception.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvane::annotations {

namespace {

double smaller(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::nan("");
    if (a == b)
        return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

double larger(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::nan("");
    if (a == b)
        return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

} // namespace

kestrum::common::DoubleRect CuboidData::rect() const
{
    return {smaller(end.x, side.x), smaller(end.yy.first, side.yy.first), larger(end.x, side.x),
            larger(end.yy.second, side.yy.second)};
}

CuboidData CuboidData::fromJson(const nlohmann::ordered_json &json)
{
    const auto edge = [&json](const char *key) {
        const auto found = json.is_object() ? json.find(key) : json.end();
        if (found == json.end() || found->is_null())
            throw FormatException(QStringLiteral("Unable to parse to CuboidData. Invalid JSON"),
                                  QString::fromStdString(json.dump()));
        if (!found->is_object())
            throw FormatException(QStringLiteral("Unable to parse to CuboidData. Invalid JSON"),
                                  QString::fromStdString(json.dump()));
        return EdgeSerializer::fromJson(*found);
    };
    return CuboidData(edge("near"), edge("end"), edge("side"), edge("far"));
}

} // namespace halvane::annotations
