#include "kestrum_api/runtime/api_record_codec.h"

namespace kestrum::api::codec {

const char *kindName(const Json &value) noexcept
{
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "flag";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::string:
        return "text";
    case Json::value_t::array:
        return "list";
    case Json::value_t::object:
        return "object";
    default:
        return "other value";
    }
}

void failKind(Where where, const char *expected, const Json &found)
{
    // The kind of the value only: values may be secrets.
    throw ApiReadError(ApiReadError::Kind::type, {where.record, where.key, where.index},
                       std::string("expected ") + expected + ", got " + kindName(found));
}

void failMissing(Where where, const char *expected)
{
    throw ApiReadError(ApiReadError::Kind::type, {where.record, where.key, where.index},
                       std::string("expected ") + expected + ", got nothing (missing or null)");
}

void failFormat(Where where, const char *expected)
{
    throw ApiReadError(ApiReadError::Kind::format, {where.record, where.key, where.index},
                       std::string("text is not ") + expected);
}

void failRange(Where where)
{
    throw ApiReadError(ApiReadError::Kind::range, {where.record, where.key, where.index},
                       "number outside the 64-bit integer range");
}

const Json::object_t &requireObject(const Json &value, const char *record)
{
    if (!value.is_object())
        throw ApiReadError(ApiReadError::Kind::type, {record, "", -1},
                           std::string("expected object, got ") + kindName(value));
    return value.get_ref<const Json::object_t &>();
}

void failNesting(Where where)
{
    throw ApiReadError(ApiReadError::Kind::type, {where.record, where.key, where.index},
                       "nested more than " + std::to_string(kMaxNesting) + " levels deep");
}

int &NestingGuard::depth()
{
    thread_local int depth = 0;
    return depth;
}

bool nestsDeeperThan(const Json &value, int maxDepth)
{
    if (!value.is_structured())
        return false;
    struct Frame
    {
        const Json *node;
        int depth;
    };
    std::vector<Frame> stack{{&value, 1}};
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        if (frame.depth > maxDepth)
            return true;
        if (frame.node->is_array()) {
            for (const Json &element : frame.node->get_ref<const Json::array_t &>()) {
                if (element.is_structured())
                    stack.push_back({&element, frame.depth + 1});
            }
        } else if (frame.node->is_object()) {
            for (const auto &entry : frame.node->get_ref<const Json::object_t &>()) {
                if (entry.second.is_structured())
                    stack.push_back({&entry.second, frame.depth + 1});
            }
        }
    }
    return false;
}

ApiDateTime readDateTime(const Json &value, Where where)
{
    if (!value.is_string())
        failKind(where, "date-time text", value);
    const auto parsed = ApiDateTime::parse(value.get_ref<const std::string &>());
    if (!parsed)
        failFormat(where, "an ISO 8601 date-time");
    return *parsed;
}

} // namespace kestrum::api::codec
