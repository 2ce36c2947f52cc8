#pragma once

#include "kestrum_api/runtime/api_hash.h"
#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrum::api {

// What the generator states of every API enumeration E: its name, the member identifiers in
// declaration order and each member's wire text ("" for member 0, swaggerGeneratedUnknown,
// which has none). Specialised in each generated enumeration header.
template <typename E> struct ApiEnumTraits;

template <typename E>
concept ApiEnum = std::is_enum_v<E> && requires
{
    {
        ApiEnumTraits<E>::kName
        } -> std::convertible_to<std::string_view>;
    ApiEnumTraits<E>::kMemberNames;
    ApiEnumTraits<E>::kWireTexts;
};

namespace enum_detail {

// Index of the member whose wire text equals the value exactly, or -1: only a JSON string
// can match, and member 0 never does.
[[nodiscard]] int matchWireText(std::span<const std::string_view> wireTexts, const Json &value);
[[nodiscard]] int matchText(std::span<const std::string_view> wireTexts, std::string_view text);
// The list reader: each element turned into its text (a number into its decimal text) and
// matched; unmatched elements give 0. The caller has checked that the value is a list.
[[nodiscard]] std::vector<std::uint8_t> listIndices(std::span<const std::string_view> wireTexts,
                                                    const Json &list);
// The list writer: each member's wire text; member 0 (no wire text) is written as null.
[[nodiscard]] Json listToJson(std::span<const std::string_view> wireTexts,
                              std::span<const std::uint8_t> indices);
[[nodiscard]] Json wireTextToJson(std::string_view wireText);

} // namespace enum_detail

template <ApiEnum E> [[nodiscard]] constexpr int enumIndex(E member) noexcept
{
    return static_cast<int>(member);
}

// The member's wire text; absent for swaggerGeneratedUnknown.
template <ApiEnum E> [[nodiscard]] std::optional<std::string_view> enumWireText(E member)
{
    const int index = enumIndex(member);
    if (index <= 0 || index >= static_cast<int>(ApiEnumTraits<E>::kWireTexts.size()))
        return std::nullopt;
    return ApiEnumTraits<E>::kWireTexts[index];
}

// The member's identifier as the service names it ("public", not the C++ "public_").
template <ApiEnum E> [[nodiscard]] std::string_view enumMemberName(E member)
{
    return ApiEnumTraits<E>::kMemberNames[enumIndex(member)];
}

// Text form for diagnostics: "ProjectStatus.active". Never sent.
template <ApiEnum E> [[nodiscard]] QString enumTextForm(E member)
{
    const std::string_view name = ApiEnumTraits<E>::kName;
    const std::string_view memberName = enumMemberName(member);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
           QLatin1Char('.') +
           QString::fromLatin1(memberName.data(), static_cast<qsizetype>(memberName.size()));
}

// The member with this wire text, absent when none has it.
template <ApiEnum E> [[nodiscard]] std::optional<E> enumFromWireText(std::string_view text)
{
    const int index = enum_detail::matchText(ApiEnumTraits<E>::kWireTexts, text);
    return index > 0 ? std::optional<E>(static_cast<E>(index)) : std::nullopt;
}

// Nullable reader: null, a non-text or an unmatched text give absent.
template <ApiEnum E> [[nodiscard]] std::optional<E> enumNullableFromJson(const Json &value)
{
    const int index = enum_detail::matchWireText(ApiEnumTraits<E>::kWireTexts, value);
    return index > 0 ? std::optional<E>(static_cast<E>(index)) : std::nullopt;
}

// Defaulting reader: the matching member, else swaggerGeneratedUnknown.
template <ApiEnum E> [[nodiscard]] E enumFromJson(const Json &value)
{
    const int index = enum_detail::matchWireText(ApiEnumTraits<E>::kWireTexts, value);
    return static_cast<E>(index > 0 ? index : 0);
}

// List reader; the value must be a JSON list (null gives an empty list). Throws
// std::invalid_argument for any other kind; record readers check the kind first and report
// it as a read error.
template <ApiEnum E> [[nodiscard]] std::vector<E> enumListFromJson(const Json &value)
{
    const std::vector<std::uint8_t> indices =
        enum_detail::listIndices(ApiEnumTraits<E>::kWireTexts, value);
    std::vector<E> members;
    members.reserve(indices.size());
    for (const std::uint8_t index : indices)
        members.push_back(static_cast<E>(index));
    return members;
}

// List writer. swaggerGeneratedUnknown, which has no wire text, is written as null so that a
// record holding it can still be written.
template <ApiEnum E, typename J = Json>
[[nodiscard]] J enumListToJson(const std::vector<E> &members)
{
    std::vector<std::uint8_t> indices;
    indices.reserve(members.size());
    for (const E member : members)
        indices.push_back(static_cast<std::uint8_t>(member));
    return enum_detail::listToJson(ApiEnumTraits<E>::kWireTexts, indices);
}

// A single field's written form: the wire text, or null for an absent value and for
// swaggerGeneratedUnknown.
template <ApiEnum E, typename J = Json> [[nodiscard]] J enumToJson(const std::optional<E> &member)
{
    if (!member)
        return enum_detail::wireTextToJson({});
    return enum_detail::wireTextToJson(ApiEnumTraits<E>::kWireTexts[enumIndex(*member)]);
}

template <ApiEnum E> [[nodiscard]] std::uint64_t enumHash(E member) noexcept
{
    return hashing::combine(hashing::bytes(ApiEnumTraits<E>::kName),
                            static_cast<std::uint64_t>(enumIndex(member)));
}

} // namespace kestrum::api
