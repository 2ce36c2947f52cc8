#include "kestrum_api/runtime/api_enum.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::api::enum_detail {

namespace {

// The text form of a JSON value that is not a text, for the list reader: numbers in decimal
// (a floating-point number always with a fraction, 3.0), flags and null as their words.
std::string scalarText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
    case Json::value_t::boolean:
    case Json::value_t::null:
        return value.dump();
    default:
        // Lists and objects match no wire text.
        return {};
    }
}

} // namespace

int matchText(std::span<const std::string_view> wireTexts, std::string_view text)
{
    for (std::size_t i = 1; i < wireTexts.size(); ++i) {
        if (wireTexts[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

int matchWireText(std::span<const std::string_view> wireTexts, const Json &value)
{
    if (!value.is_string())
        return -1;
    return matchText(wireTexts, std::string_view(value.get_ref<const std::string &>()));
}

std::vector<std::uint8_t> listIndices(std::span<const std::string_view> wireTexts, const Json &list)
{
    if (list.is_null())
        return {};
    if (!list.is_array())
        throw std::invalid_argument("an enumeration list must be a JSON list");
    std::vector<std::uint8_t> indices;
    indices.reserve(list.size());
    for (const Json &element : list) {
        const int index = element.is_string() ? matchWireText(wireTexts, element)
                                              : matchText(wireTexts, scalarText(element));
        indices.push_back(static_cast<std::uint8_t>(index > 0 ? index : 0));
    }
    return indices;
}

Json listToJson(std::span<const std::string_view> wireTexts, std::span<const std::uint8_t> indices)
{
    Json out = Json::array();
    auto &elements = out.get_ref<Json::array_t &>();
    elements.reserve(indices.size());
    for (const std::uint8_t index : indices)
        elements.push_back(wireTextToJson(index < wireTexts.size() ? wireTexts[index] : ""));
    return out;
}

Json wireTextToJson(std::string_view wireText)
{
    if (wireText.empty())
        return Json();
    return Json(std::string(wireText));
}

} // namespace kestrum::api::enum_detail
