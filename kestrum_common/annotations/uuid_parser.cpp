#include "kestrum_common/annotations/uuid_parser.h"

#include "kestrum_common/annotations/model_errors.h"

#include <string_view>

namespace kestrum::common::uuid_parser {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 32 hexadecimal digits, with hyphens after digits 8, 12, 16 and 20 when `hyphenated`.
std::optional<QUuid> parseDigits(std::string_view text, bool hyphenated)
{
    const std::size_t expected = hyphenated ? 36 : 32;
    if (text.size() != expected)
        return std::nullopt;
    QByteArray bytes(16, '\0');
    int digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = hexValue(text[i]);
        if (value < 0)
            return std::nullopt;
        if (digit % 2 == 0)
            bytes[digit / 2] = static_cast<char>(value << 4);
        else
            bytes[digit / 2] = static_cast<char>(bytes[digit / 2] | value);
        ++digit;
    }
    return QUuid::fromRfc4122(bytes);
}

} // namespace

std::optional<QUuid> parseNullable(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    std::string_view view = *text;
    std::optional<QUuid> parsed;
    if (view.size() == 38 && view.front() == '{' && view.back() == '}')
        parsed = parseDigits(view.substr(1, 36), true);
    else if (view.starts_with("urn:uuid:"))
        parsed = parseDigits(view.substr(9), true);
    else if (view.size() == 36)
        parsed = parseDigits(view, true);
    else
        parsed = parseDigits(view, false);
    if (!parsed)
        throw FormatException("Invalid UUID: " + *text);
    return parsed;
}

std::string toText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toStdString();
}

} // namespace kestrum::common::uuid_parser
