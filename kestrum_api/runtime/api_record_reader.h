#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <concepts>
#include <string_view>

namespace kestrum::api {

// An API record: the generated pattern of a reader, a writer and its type name.
template <typename T>
concept ApiRecord = requires(const Json &object, const T &record)
{
    {
        T::fromJson(object)
        } -> std::same_as<T>;
    {
        record.toJson()
        } -> std::same_as<Json>;
    {
        T::kTypeName
        } -> std::convertible_to<std::string_view>;
};

// The reader of a record type as the API client's converter sees it, resolved at compile
// time: by default the record's own generated reader. The client specialises it where its own
// reader takes the place of the generated one (the project configuration), so the choice is
// made once, for every operation, with no registration order to get right.
template <ApiRecord T> struct ApiRecordReader
{
    [[nodiscard]] static T read(const Json &object) { return T::fromJson(object); }
};

// Reads a record through its registered reader.
template <ApiRecord T> [[nodiscard]] T readApiRecord(const Json &object)
{
    return ApiRecordReader<T>::read(object);
}

} // namespace kestrum::api
