#include "kestrum_common/utils/double_precision.h"

#include <cmath>

namespace kestrum::common::double_precision {

double toPrecisionWithFactor(std::int64_t factor, double value)
{
    const auto scale = static_cast<double>(factor);
    // std::round rounds halves away from zero.
    return std::round(value * scale) / scale;
}

} // namespace kestrum::common::double_precision
