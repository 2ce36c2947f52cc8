#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace kestrum::common {

// Lenient reading of numbers from JSON values that may arrive as numbers or as text.
namespace double_parser {

// A number gives its double value; a text is parsed as a floating-point number
// (FormatException when it is not one); null is a TypeError; any other value fails with
// "Can't convert to double: " followed by the value's text.
[[nodiscard]] double toDoubleTypeSafe(const nlohmann::ordered_json &value);

// Absent for an absent value and for every value toDoubleTypeSafe refuses.
[[nodiscard]] std::optional<double> toDoubleTypeSafeNullable(const nlohmann::ordered_json *value);

// A text is parsed as a decimal integer; a number is truncated toward zero; any other value
// fails with "Can't convert to int: " followed by the value's text.
[[nodiscard]] std::int64_t toIntTypeSafe(const nlohmann::ordered_json &value);

} // namespace double_parser

} // namespace kestrum::common
