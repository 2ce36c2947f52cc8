#pragma once

#include <QString>

namespace annotation_editor {

// The shortest text that reads back to the same double, with ".0" added to whole numbers
// (8 gives "8.0", 8.007 gives "8.007").
[[nodiscard]] QString shortestDoubleText(double value);

// The value with a fixed count of decimals, rounding the exact binary value half away from
// zero (0.625 gives "0.63", 0.125 gives "0.13"). Non-finite values give "nan", "inf", "-inf".
[[nodiscard]] QString fixedDecimalText(double value, int decimals);

} // namespace annotation_editor
