#include "kestrum_common/annotations/double_parser.h"

#include "kestrum_common/annotations/model_errors.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <string>
#include <string_view>

namespace kestrum::common::double_parser {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

double parseDoubleText(const std::string &text)
{
    const std::string_view view = trimmed(text);
    double result = 0.0;
    const char *begin = view.data();
    const char *end = view.data() + view.size();
    // from_chars does not take a leading '+'; a decimal text may carry one.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, result);
    if (view.empty() || error != std::errc() || last != end)
        throw FormatException("Invalid double: " + text);
    return result;
}

std::int64_t parseIntText(const std::string &text)
{
    const std::string_view view = trimmed(text);
    std::int64_t result = 0;
    const char *begin = view.data();
    const char *end = view.data() + view.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, result);
    if (view.empty() || error != std::errc() || last != end)
        throw FormatException("Invalid radix-10 number: " + text);
    return result;
}

} // namespace

double toDoubleTypeSafe(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return parseDoubleText(value.get_ref<const std::string &>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        throw TypeError("Can't convert to double: null");
    throw TypeError("Can't convert to double: " + value.dump());
}

std::optional<double> toDoubleTypeSafeNullable(const nlohmann::ordered_json *value)
{
    if (!value)
        return std::nullopt;
    try {
        return toDoubleTypeSafe(*value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::int64_t toIntTypeSafe(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return parseIntText(value.get_ref<const std::string &>());
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT64_MAX))
            throw RangeError("Can't convert to int: " + value.dump());
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Outside this range the truncation is not representable (NaN and infinities too).
        if (!(number > -9.2233720368547758e18 && number < 9.2233720368547758e18))
            throw RangeError("Can't convert to int: " + value.dump());
        return static_cast<std::int64_t>(std::trunc(number));
    }
    throw TypeError("Can't convert to int: " + value.dump());
}

} // namespace kestrum::common::double_parser
