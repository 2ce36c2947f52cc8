#pragma once

#include "kestrum_api/runtime/api_date_time.h"
#include "kestrum_api/runtime/api_enum.h"
#include "kestrum_api/runtime/api_hash.h"
#include "kestrum_api/runtime/api_json.h"

#include <QHash>
#include <QString>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace kestrum::api {

// Every generated record: value equality and a hash that agrees with it.
template <typename T>
concept ApiHashable = requires(const T &value)
{
    {
        value.hashCode()
        } -> std::convertible_to<std::uint64_t>;
};

namespace equality {

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
};
template <typename T> struct IsShared : std::false_type
{
};
template <typename T> struct IsShared<std::shared_ptr<T>> : std::true_type
{
};

// Deep equality of one field value (the record rules): lists in order, JSON objects in any
// key order, numbers by value (0.0 equals -0.0, NaN equals nothing), date-times by instant
// and mark, records by their own equality, absent only with absent.
template <typename T> [[nodiscard]] bool deepEquals(const T &a, const T &b)
{
    if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value())
            return false;
        return !a.has_value() || deepEquals(*a, *b);
    } else if constexpr (IsShared<T>::value) {
        if (a == b)
            return true;
        if (!a || !b)
            return false;
        return deepEquals(*a, *b);
    } else if constexpr (IsVector<T>::value) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!deepEquals(a[i], b[i]))
                return false;
        }
        return true;
    } else {
        return a == b;
    }
}

// Field equality: two values that are "the same object" (the same shared record or JSON
// tree; floating-point numbers with the same bits, so a NaN equals itself there) are equal;
// otherwise deep equality decides.
template <typename T> [[nodiscard]] bool fieldEquals(const T &a, const T &b)
{
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || a == b;
    } else if constexpr (std::is_same_v<T, std::optional<double>>) {
        if (a.has_value() != b.has_value())
            return false;
        return !a.has_value() || fieldEquals(*a, *b);
    } else {
        return deepEquals(a, b);
    }
}

// Deep hash of one field value; deep-equal values hash alike, list hashes depend on order,
// JSON object hashes do not.
template <typename T> [[nodiscard]] std::uint64_t deepHash(const T &value)
{
    if constexpr (IsOptional<T>::value) {
        return value.has_value() ? deepHash(*value) : hashing::kAbsent;
    } else if constexpr (IsShared<T>::value) {
        return value ? deepHash(*value) : hashing::kAbsent;
    } else if constexpr (IsVector<T>::value) {
        std::uint64_t h = hashing::mix(0x115700);
        for (const auto &element : value)
            h = hashing::combine(h, deepHash(element));
        return h;
    } else if constexpr (std::is_same_v<T, QString>) {
        return hashing::mix(qHash(value, 0));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? hashing::mix(1) : hashing::mix(2);
    } else if constexpr (std::is_same_v<T, double>) {
        return hashing::number(value);
    } else if constexpr (std::is_integral_v<T>) {
        return hashing::integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, ApiDateTime>) {
        return hashing::integer(value.hashKey());
    } else if constexpr (ApiEnum<T>) {
        return enumHash(value);
    } else {
        static_assert(ApiHashable<T>, "no deep hash for this field type");
        return value.hashCode();
    }
}

} // namespace equality

} // namespace kestrum::api

// Lets records and JSON values key std::unordered_map / std::unordered_set.
template <typename T>
requires kestrum::api::ApiHashable<T>
struct std::hash<T>
{
    std::size_t operator()(const T &value) const noexcept
    {
        return static_cast<std::size_t>(value.hashCode());
    }
};
