#pragma once

#include <QRectF>
#include <QString>

#include <optional>

namespace halvane {

// A rectangle as one query value: left, top, right and bottom with 3 decimals, joined by ":".
class RectQueryParamSerializer
{
public:
    [[nodiscard]] static QString toQueryParamValueString(const QRectF &rect);
    // Reads the first four ":"-separated numbers; further parts are ignored. Fewer parts or a
    // part that is not a number is printed as a failure and gives nothing.
    [[nodiscard]] static std::optional<QRectF>
    fromStringFailSafe(const std::optional<QString> &text);
};

} // namespace halvane
