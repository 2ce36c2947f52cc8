#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrum::core {

// How deeply outside JSON may nest lists and objects. Copying, comparing and writing a JSON
// value recurse once per level; this keeps every later walk far from the stack's end.
inline constexpr int kMaxOutsideJsonDepth = 512;

// The bounds one read of outside JSON is held to. maxBytes 0 means the caller has no size cap
// of its own.
struct OutsideJsonLimits
{
    int maxDepth = kMaxOutsideJsonDepth;
    std::size_t maxBytes = 0;
};

// Outside JSON that is not JSON, nests too deeply or is larger than its cap. what() says which
// and where (a byte position), never the text itself.
class OutsideJsonError : public std::runtime_error
{
public:
    enum class Reason { notJson, tooDeep, tooLarge };

    OutsideJsonError(Reason reason, const std::string &message)
        : std::runtime_error(message), m_reason(reason)
    {}

    [[nodiscard]] Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// Parses JSON that came from outside the program (a network answer, a downloaded or stored
// file). The depth is checked while parsing, before a deeper value is built, so that a hostile
// text nested a hundred thousand levels gives an error instead of exhausting the stack.
// Throws OutsideJsonError.
[[nodiscard]] nlohmann::ordered_json parseOutsideJson(std::string_view text,
                                                      OutsideJsonLimits limits = {});

// The same, giving no value instead of throwing.
[[nodiscard]] std::optional<nlohmann::ordered_json>
tryParseOutsideJson(std::string_view text, OutsideJsonLimits limits = {});

// The bytes of a body or file as the text these functions take (no copy).
[[nodiscard]] inline std::string_view jsonTextOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace kestrum::core
