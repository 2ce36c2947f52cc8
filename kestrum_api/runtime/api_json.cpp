#include "kestrum_api/runtime/api_json.h"

#include "kestrum_api/runtime/api_hash.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::api {

namespace {

const std::shared_ptr<const Json> &sharedNull()
{
    static const std::shared_ptr<const Json> null = std::make_shared<const Json>();
    return null;
}

const std::shared_ptr<const Json> &sharedEmptyObject()
{
    static const std::shared_ptr<const Json> empty = std::make_shared<const Json>(Json::object());
    return empty;
}

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

bool integerEqualsDouble(std::int64_t a, double b)
{
    if (!(b >= -kTwoPow63 && b < kTwoPow63) || b != std::trunc(b))
        return false;
    return static_cast<std::int64_t>(b) == a;
}

bool unsignedEqualsDouble(std::uint64_t a, double b)
{
    if (!(b >= 0 && b < kTwoPow64) || b != std::trunc(b))
        return false;
    return static_cast<std::uint64_t>(b) == a;
}

bool numbersEqual(const Json &a, const Json &b)
{
    using T = Json::value_t;
    const T ta = a.type();
    const T tb = b.type();
    if (ta == T::number_float && tb == T::number_float)
        return a.get<double>() == b.get<double>();
    if (ta == T::number_float)
        return numbersEqual(b, a);
    // a is an integer of either signedness.
    if (ta == T::number_integer) {
        const auto ia = a.get<std::int64_t>();
        if (tb == T::number_integer)
            return ia == b.get<std::int64_t>();
        if (tb == T::number_unsigned)
            return ia >= 0 && static_cast<std::uint64_t>(ia) == b.get<std::uint64_t>();
        return integerEqualsDouble(ia, b.get<double>());
    }
    const auto ua = a.get<std::uint64_t>();
    if (tb == T::number_unsigned)
        return ua == b.get<std::uint64_t>();
    if (tb == T::number_integer) {
        const auto ib = b.get<std::int64_t>();
        return ib >= 0 && static_cast<std::uint64_t>(ib) == ua;
    }
    return unsignedEqualsDouble(ua, b.get<double>());
}

} // namespace

JsonValue::JsonValue() : m_value(sharedNull()) {}

JsonValue::JsonValue(const Json &value) : m_value(std::make_shared<const Json>(value)) {}

JsonValue::JsonValue(Json &&value) : m_value(std::make_shared<const Json>(std::move(value))) {}

bool JsonValue::operator==(const JsonValue &other) const
{
    return m_value == other.m_value || jsonDeepEquals(*m_value, *other.m_value);
}

std::uint64_t JsonValue::hashCode() const
{
    return jsonDeepHash(*m_value);
}

JsonObject::JsonObject()
{
    m_value = sharedEmptyObject();
}

JsonObject::JsonObject(const Json &value) : JsonValue(value)
{
    if (!value.is_object())
        throw std::invalid_argument("JsonObject needs a JSON object");
}

JsonObject::JsonObject(Json &&value)
{
    if (!value.is_object())
        throw std::invalid_argument("JsonObject needs a JSON object");
    m_value = std::make_shared<const Json>(std::move(value));
}

bool jsonDeepEquals(const Json &a, const Json &b)
{
    if (&a == &b)
        return true;
    if (a.is_number() && b.is_number())
        return numbersEqual(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::null:
        return true;
    case Json::value_t::boolean:
        return a.get<bool>() == b.get<bool>();
    case Json::value_t::string:
        return a.get_ref<const std::string &>() == b.get_ref<const std::string &>();
    case Json::value_t::array: {
        const auto &la = a.get_ref<const Json::array_t &>();
        const auto &lb = b.get_ref<const Json::array_t &>();
        if (la.size() != lb.size())
            return false;
        for (std::size_t i = 0; i < la.size(); ++i) {
            if (!jsonDeepEquals(la[i], lb[i]))
                return false;
        }
        return true;
    }
    case Json::value_t::object: {
        const auto &oa = a.get_ref<const Json::object_t &>();
        const auto &ob = b.get_ref<const Json::object_t &>();
        if (oa.size() != ob.size())
            return false;
        for (const auto &[key, value] : oa) {
            const auto it = ob.find(key);
            if (it == ob.end() || !jsonDeepEquals(value, it->second))
                return false;
        }
        return true;
    }
    case Json::value_t::binary:
        return a == b;
    default:
        return false;
    }
}

std::uint64_t jsonDeepHash(const Json &value)
{
    using T = Json::value_t;
    switch (value.type()) {
    case T::null:
    case T::discarded:
        return hashing::kAbsent;
    case T::boolean:
        return value.get<bool>() ? hashing::mix(1) : hashing::mix(2);
    case T::number_integer:
        return hashing::integer(value.get<std::int64_t>());
    case T::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? hashing::integer(static_cast<std::int64_t>(u))
                   : hashing::unsignedInteger(u);
    }
    case T::number_float: {
        const double d = value.get<double>();
        if (d >= kTwoPow63 && d < kTwoPow64 && d == std::trunc(d))
            return hashing::unsignedInteger(static_cast<std::uint64_t>(d));
        return hashing::number(d);
    }
    case T::string:
        return hashing::bytes(value.get_ref<const std::string &>());
    case T::array: {
        std::uint64_t h = hashing::mix(0xa77a7);
        for (const auto &element : value.get_ref<const Json::array_t &>())
            h = hashing::combine(h, jsonDeepHash(element));
        return h;
    }
    case T::object: {
        // A sum of entry hashes does not depend on the entry order.
        std::uint64_t h = hashing::mix(0x0b7ec7);
        for (const auto &[key, element] : value.get_ref<const Json::object_t &>())
            h += hashing::combine(hashing::bytes(key), jsonDeepHash(element));
        return h;
    }
    case T::binary:
        return hashing::mix(value.get_binary().size());
    }
    return hashing::kAbsent;
}

} // namespace kestrum::api
