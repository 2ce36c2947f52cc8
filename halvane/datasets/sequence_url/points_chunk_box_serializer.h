#pragma once

#include "kestrum_common/lidar/box3.h"

#include <QString>

#include <optional>

namespace halvane {

// The chunk box as one query value: first corner x:y:z, then the second corner x:y:z.
class PointsChunkBoxSerializer
{
public:
    [[nodiscard]] static QString toQueryParamString(const kestrum::common::Box3 &box);
    // Reads the first six ":"-separated numbers (further pieces ignored). Fewer pieces or a
    // piece that is not a number is printed as a failure and gives nothing.
    [[nodiscard]] static std::optional<kestrum::common::Box3>
    fromStringFailSafe(const std::optional<QString> &text);
};

} // namespace halvane
