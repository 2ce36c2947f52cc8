#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kestrum::api {

// The JSON form of every API body: keeps key order and tells 7 from 7.0.
using Json = nlohmann::ordered_json;

// One decoded JSON value of any kind, held by an API record. Immutable and shared: copies
// of a record share the decoded tree. Equality is deep, ignores the key order of objects
// and compares numbers by value (1 equals 1.0).
class JsonValue
{
public:
    // JSON null.
    JsonValue();
    explicit JsonValue(const Json &value);
    explicit JsonValue(Json &&value);

    [[nodiscard]] const Json &json() const { return *m_value; }
    [[nodiscard]] bool isSameStorage(const JsonValue &other) const
    {
        return m_value == other.m_value;
    }

    [[nodiscard]] bool operator==(const JsonValue &other) const;
    [[nodiscard]] std::uint64_t hashCode() const;

protected:
    std::shared_ptr<const Json> m_value;
};

// A JsonValue that is always a JSON object.
class JsonObject : public JsonValue
{
public:
    // The empty object.
    JsonObject();
    // Throws std::invalid_argument when the value is not a JSON object.
    explicit JsonObject(const Json &value);
    explicit JsonObject(Json &&value);
};

// Deep equality of two decoded JSON values: object key order plays no part, numbers compare
// by value across integer and floating-point kinds (NaN equals nothing, 0.0 equals -0.0).
[[nodiscard]] bool jsonDeepEquals(const Json &a, const Json &b);
// A hash that agrees with jsonDeepEquals.
[[nodiscard]] std::uint64_t jsonDeepHash(const Json &value);

} // namespace kestrum::api
