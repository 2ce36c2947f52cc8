#pragma once

// A table of record read cases: an input object, read with one record's reader, either writes
// back an expected object (keys, order and values) or fails with a type error whose message
// names a given path.

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_api/runtime/api_read_error.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace records_cases {

using kestrum::api::ApiReadError;
using kestrum::api::Json;

// Reads with a record's reader and writes the result back; also checks that the written form
// reads into an equal record with an equal hash.
using RoundTrip = std::function<Json(const Json &)>;

template <typename Record> RoundTrip roundTrip()
{
    return [](const Json &object) {
        const Record record = Record::fromJson(object);
        const Json written = record.toJson();
        const Record again = Record::fromJson(written);
        EXPECT_TRUE(again == record) << "a written record reads back unequal";
        EXPECT_EQ(again.hashCode(), record.hashCode());
        return written;
    };
}

struct ReadCase
{
    const char *name;
    RoundTrip read;
    const char *input;
    // What the read record writes; none when the read must fail.
    std::optional<Json> written;
    // For failures: a part of the error text (the record and key path).
    const char *errorPart = "";
};

// The JSON text parsed.
inline Json json(const char *text)
{
    return Json::parse(text);
}

// The base object with the keys of the patch replaced in place (or appended): how a record
// writes a mostly empty input, given its all-null form.
inline Json with(const char *base, const char *patch)
{
    Json out = Json::parse(base);
    const Json changes = Json::parse(patch);
    for (const auto &[key, value] : changes.items())
        out[key] = value;
    return out;
}

inline void runReadCases(std::span<const ReadCase> cases)
{
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Json input = Json::parse(c.input);
        if (!c.written) {
            try {
                (void)c.read(input);
                ADD_FAILURE() << "read did not fail";
            } catch (const ApiReadError &error) {
                EXPECT_EQ(error.kind(), ApiReadError::Kind::type) << error.what();
                EXPECT_NE(std::string(error.what()).find(c.errorPart), std::string::npos)
                    << error.what();
            }
            continue;
        }
        const Json &expected = *c.written;
        Json written;
        try {
            written = c.read(input);
        } catch (const ApiReadError &error) {
            ADD_FAILURE() << "read failed: " << error.what();
            continue;
        }
        EXPECT_EQ(written, expected)
            << "written:  " << written.dump() << "\nexpected: " << expected.dump();
    }
}

} // namespace records_cases
