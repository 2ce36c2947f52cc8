#pragma once

// What the generated record readers and writers call: kind checks, number conversion,
// date-time texts, lists and nested records. Includes the full JSON header: include it only
// from .cpp files.

#include "kestrum_api/runtime/api_date_time.h"
#include "kestrum_api/runtime/api_enum.h"
#include "kestrum_api/runtime/api_json.h"
#include "kestrum_api/runtime/api_read_error.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrum::api::codec {

// Where a value sits: the record being read, the key and, inside a list, the element index.
struct Where
{
    const char *record;
    const char *key;
    long long index = -1;

    [[nodiscard]] Where at(long long elementIndex) const { return {record, key, elementIndex}; }
};

[[nodiscard]] const char *kindName(const Json &value) noexcept;
[[noreturn]] void failKind(Where where, const char *expected, const Json &found);
[[noreturn]] void failMissing(Where where, const char *expected);
[[noreturn]] void failFormat(Where where, const char *expected);
[[noreturn]] void failRange(Where where);

// The entries of a record's JSON object; any other kind fails.
[[nodiscard]] const Json::object_t &requireObject(const Json &value, const char *record);

// One pass over the object: values[i] points at the value of the table's key i, for keys that
// the record knows and whose value is not null (missing and null read alike). The first
// occurrence of a repeated key wins.
template <std::size_t N, typename SlotOf>
void collectSlots(const Json::object_t &entries, const Json *(&values)[N], SlotOf slotOf)
{
    for (const auto &entry : entries) {
        const int slot = slotOf(std::string_view(entry.first));
        if (slot >= 0 && values[slot] == nullptr && !entry.second.is_null())
            values[slot] = &entry.second;
    }
}

inline QString readText(const Json &value, Where where)
{
    if (!value.is_string())
        failKind(where, "text", value);
    const std::string &text = value.get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline bool readFlag(const Json &value, Where where)
{
    if (!value.is_boolean())
        failKind(where, "flag", value);
    return value.get<bool>();
}

// Any JSON number; a fraction is cut toward zero. A number outside the 64-bit range (or not
// finite) fails, as converting it would be undefined.
inline std::int64_t readInteger(const Json &value, Where where)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX))
            failRange(where);
        return static_cast<std::int64_t>(u);
    }
    case Json::value_t::number_float: {
        const double d = std::trunc(value.get<double>());
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            failRange(where);
        return static_cast<std::int64_t>(d);
    }
    default:
        failKind(where, "integer", value);
    }
}

inline double readNumber(const Json &value, Where where)
{
    if (!value.is_number())
        failKind(where, "number", value);
    return value.get<double>();
}

ApiDateTime readDateTime(const Json &value, Where where);

// How deeply a body may nest records and JSON values. Copying, comparing, hashing and writing
// walk these trees recursively; a hostile body nested deeper would exhaust the stack.
inline constexpr int kMaxNesting = 256;

// Whether the value nests lists and objects deeper than maxDepth levels (checked without
// recursion).
[[nodiscard]] bool nestsDeeperThan(const Json &value, int maxDepth);
[[noreturn]] void failNesting(Where where);

inline JsonValue readJsonValue(const Json &value, Where where)
{
    if (value.is_structured() && nestsDeeperThan(value, kMaxNesting))
        failNesting(where);
    return JsonValue(value);
}

inline JsonObject readJsonObject(const Json &value, Where where)
{
    if (!value.is_object())
        failKind(where, "JSON object", value);
    if (nestsDeeperThan(value, kMaxNesting))
        failNesting(where);
    return JsonObject(value);
}

// Counts the records being read on this thread, to bound the nesting of records.
class NestingGuard
{
public:
    explicit NestingGuard(Where where)
    {
        if (++depth() > kMaxNesting) {
            --depth();
            failNesting(where);
        }
    }
    ~NestingGuard() { --depth(); }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    static int &depth();
};

// A nested record, read by its own reader; a failure inside names this step too.
template <typename Record> Record readRecordValue(const Json &value, Where where)
{
    if (!value.is_object())
        failKind(where, "object", value);
    const NestingGuard guard(where);
    try {
        return Record::fromJson(value);
    } catch (ApiReadError &error) {
        error.addOuterStep({where.record, where.key, where.index});
        throw;
    }
}

template <typename Record> std::shared_ptr<const Record> readRecord(const Json &value, Where where)
{
    return std::make_shared<const Record>(readRecordValue<Record>(value, where));
}

inline const Json::array_t &requireList(const Json &value, Where where)
{
    if (!value.is_array())
        failKind(where, "list", value);
    return value.get_ref<const Json::array_t &>();
}

// A list whose elements are read by readElement(element, where). A null element fails, unless
// the elements are optional: then it gives an empty T (an absent optional or record).
template <typename T, typename ReadElement>
std::vector<T> readList(const Json &value, Where where, bool elementsOptional,
                        ReadElement readElement)
{
    const Json::array_t &elements = requireList(value, where);
    std::vector<T> out;
    out.reserve(elements.size());
    long long index = 0;
    for (const Json &element : elements) {
        if (!element.is_null())
            out.push_back(readElement(element, where.at(index)));
        else if (elementsOptional)
            out.push_back(T{});
        else
            failMissing(where.at(index), "a non-null element");
        ++index;
    }
    return out;
}

template <ApiEnum E> std::vector<E> readEnumList(const Json &value, Where where)
{
    requireList(value, where);
    return enumListFromJson<E>(value);
}

// Writers.

inline Json writeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Json(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
inline Json writeText(const std::optional<QString> &text)
{
    return text ? writeText(*text) : Json();
}
inline Json writeFlag(bool flag)
{
    return Json(flag);
}
inline Json writeFlag(const std::optional<bool> &flag)
{
    return flag ? Json(*flag) : Json();
}
inline Json writeInteger(std::int64_t value)
{
    return Json(value);
}
inline Json writeInteger(const std::optional<std::int64_t> &value)
{
    return value ? Json(*value) : Json();
}
inline Json writeNumber(double value)
{
    return Json(value);
}
inline Json writeNumber(const std::optional<double> &value)
{
    return value ? Json(*value) : Json();
}
inline Json writeDateTime(const ApiDateTime &value)
{
    return Json(value.toIso8601());
}
inline Json writeDateTime(const std::optional<ApiDateTime> &value)
{
    return value ? writeDateTime(*value) : Json();
}
inline Json writeDate(const ApiDateTime &value)
{
    return Json(value.toDateText());
}
inline Json writeDate(const std::optional<ApiDateTime> &value)
{
    return value ? writeDate(*value) : Json();
}
inline Json writeJsonValue(const JsonValue &value)
{
    return value.json();
}
inline Json writeJsonValue(const std::optional<JsonValue> &value)
{
    return value ? value->json() : Json();
}
inline Json writeJsonValue(const std::optional<JsonObject> &value)
{
    return value ? value->json() : Json();
}
template <typename Record> Json writeRecord(const std::shared_ptr<const Record> &record)
{
    return record ? record->toJson() : Json();
}
template <typename Record> Json writeRecordValue(const Record &record)
{
    return record.toJson();
}
template <ApiEnum E> Json writeEnum(E member)
{
    return enumToJson<E>(std::optional<E>(member));
}
template <ApiEnum E> Json writeEnum(const std::optional<E> &member)
{
    return enumToJson<E>(member);
}

template <typename T, typename WriteElement>
Json writeList(const std::vector<T> &elements, WriteElement writeElement)
{
    Json out = Json::array();
    auto &array = out.get_ref<Json::array_t &>();
    array.reserve(elements.size());
    for (const T &element : elements)
        array.push_back(writeElement(element));
    return out;
}

template <typename T, typename WriteElement>
Json writeList(const std::optional<std::vector<T>> &elements, WriteElement writeElement)
{
    return elements ? writeList(*elements, writeElement) : Json();
}

// Appends without the duplicate search of ordered_map::emplace: a writer puts each key once.
inline void put(Json::object_t &entries, const char *key, Json &&value)
{
    entries.emplace_back(key, std::move(value));
}

} // namespace kestrum::api::codec
