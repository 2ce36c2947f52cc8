#pragma once

// Helpers of the record tests: a fixture read, written back and compared; the message of a
// read that must fail.

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_api/runtime/api_read_error.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace records_test {

using kestrum::api::ApiReadError;
using kestrum::api::Json;

// Reads the fixture, which lists every key of the record in table order, and checks that the
// record writes it back exactly (keys, order and values) and that reading the written form
// gives an equal record with an equal hash.
template <typename Record> Record expectRoundTrip(const std::string &fixture)
{
    const Json input = Json::parse(fixture);
    const Record record = Record::fromJson(input);
    const Json written = record.toJson();
    EXPECT_EQ(written, input) << "written: " << written.dump() << "\ninput:   " << input.dump();
    const Record again = Record::fromJson(written);
    EXPECT_TRUE(again == record);
    EXPECT_EQ(again.hashCode(), record.hashCode());
    return record;
}

// Reads and writes back: what the record makes of the input.
template <typename Record> Json rewrite(const std::string &input)
{
    return Record::fromJson(Json::parse(input)).toJson();
}

// The message of the read error; fails the test when the read succeeds.
template <typename Record> std::string readError(const std::string &input)
{
    try {
        (void)Record::fromJson(Json::parse(input));
    } catch (const ApiReadError &error) {
        EXPECT_EQ(error.kind(), ApiReadError::Kind::type) << error.what();
        return error.what();
    }
    ADD_FAILURE() << "read did not fail: " << input;
    return {};
}

} // namespace records_test
