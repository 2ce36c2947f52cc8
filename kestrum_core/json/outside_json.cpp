#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kestrum::core {

namespace {

using OutsideJson = nlohmann::ordered_json;

// The library's own document builder, with the nesting counted on the way in: a list or object
// that would open one level too deep stops the parse before it is created.
class DepthLimitedJsonBuilder
{
public:
    DepthLimitedJsonBuilder(OutsideJson &root, int maxDepth)
        : m_builder(root, /*allow_exceptions=*/true), m_maxDepth(maxDepth)
    {}

    [[nodiscard]] bool tooDeep() const { return m_tooDeep; }

    bool null() { return m_builder.null(); }
    bool boolean(bool value) { return m_builder.boolean(value); }
    bool number_integer(OutsideJson::number_integer_t value)
    {
        return m_builder.number_integer(value);
    }
    bool number_unsigned(OutsideJson::number_unsigned_t value)
    {
        return m_builder.number_unsigned(value);
    }
    bool number_float(OutsideJson::number_float_t value, const std::string &text)
    {
        return m_builder.number_float(value, text);
    }
    bool string(std::string &value) { return m_builder.string(value); }
    bool binary(OutsideJson::binary_t &value) { return m_builder.binary(value); }
    bool key(std::string &value) { return m_builder.key(value); }

    bool start_object(std::size_t elements) { return open() && m_builder.start_object(elements); }
    bool end_object()
    {
        --m_depth;
        return m_builder.end_object();
    }
    bool start_array(std::size_t elements) { return open() && m_builder.start_array(elements); }
    bool end_array()
    {
        --m_depth;
        return m_builder.end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string &token, const Exception &error)
    {
        return m_builder.parse_error(position, token, error);
    }

private:
    bool open()
    {
        if (++m_depth <= m_maxDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<OutsideJson> m_builder;
    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
};

} // namespace

OutsideJson parseOutsideJson(std::string_view text, OutsideJsonLimits limits)
{
    if (limits.maxBytes > 0 && text.size() > limits.maxBytes)
        throw OutsideJsonError(OutsideJsonError::Reason::tooLarge,
                               "JSON text of " + std::to_string(text.size()) +
                                   " bytes is larger than the limit of " +
                                   std::to_string(limits.maxBytes) + " bytes");
    OutsideJson result;
    DepthLimitedJsonBuilder builder(result, limits.maxDepth);
    try {
        const bool complete = OutsideJson::sax_parse(
            text.begin(), text.end(), &builder, OutsideJson::input_format_t::json, /*strict=*/true);
        if (builder.tooDeep())
            throw OutsideJsonError(OutsideJsonError::Reason::tooDeep,
                                   "JSON nested more than " + std::to_string(limits.maxDepth) +
                                       " levels deep");
        if (!complete)
            throw OutsideJsonError(OutsideJsonError::Reason::notJson, "Invalid JSON");
    } catch (const OutsideJson::parse_error &error) {
        // The library's message quotes the text near the fault; outside text may carry
        // secrets, so only the position is kept.
        throw OutsideJsonError(OutsideJsonError::Reason::notJson,
                               "Invalid JSON at byte " + std::to_string(error.byte));
    } catch (const OutsideJson::exception &) {
        throw OutsideJsonError(OutsideJsonError::Reason::notJson, "Invalid JSON");
    }
    return result;
}

std::optional<OutsideJson> tryParseOutsideJson(std::string_view text, OutsideJsonLimits limits)
{
    try {
        return parseOutsideJson(text, limits);
    } catch (const OutsideJsonError &) {
        return std::nullopt;
    }
}

} // namespace kestrum::core
