#include "annotation_editor/editor_3d/visualization/shader_number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace annotation_editor {

QString shortestDoubleText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("nan")
                                 : (value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

QString fixedDecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("nan")
                                 : (value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
    const bool negative = std::signbit(value);
    // glibc prints the exact decimal expansion of the double; round it by hand so that an
    // exact tie goes away from zero instead of to the even digit.
    std::array<char, 512> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 40, std::fabs(value));
    std::string digits(buffer.data());
    const std::size_t point = digits.find('.');
    std::string integerPart = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = integerPart + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            integerPart.insert(integerPart.begin(), '0');
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    const std::size_t integerLength = integerPart.size();
    std::string text = kept.substr(0, integerLength);
    if (decimals > 0)
        text += "." + kept.substr(integerLength);
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

} // namespace annotation_editor
