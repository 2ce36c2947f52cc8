#include "kestrum_api/operations/json_object_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum::api {
namespace {

// Strings with braces, escaped quotes before braces, a trailing backslash, nested objects,
// multi-byte characters and top-level scalars that must yield nothing.
const std::string kBody =
    R"( [ {"a":"x{y}","b":"q\"}z"}, 7, "top{", {"n":{"m":[1,{"k":"}"}]},"s":"\\"},)"
    "\n"
    R"({"u":"caf\u00e9 )"
    "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"
    R"("}, [ {"in":"array"} ] ] )";

const std::vector<std::string> kObjects = {
    R"({"a":"x{y}","b":"q\"}z"})",
    R"({"n":{"m":[1,{"k":"}"}]},"s":"\\"})",
    R"({"u":"caf\u00e9 )"
    "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"
    R"("})",
    R"({"in":"array"})",
};

struct Collected
{
    std::vector<std::string> objects;
    JsonObjectSplitter splitter{[this](std::string_view text) { objects.emplace_back(text); }};
};

TEST(PaginatedStreamSplitterTest, OneChunkGivesEveryTopLevelObjectInOrder)
{
    Collected c;
    ASSERT_TRUE(c.splitter.feed(kBody));
    EXPECT_EQ(c.objects, kObjects);
    EXPECT_FALSE(c.splitter.truncated());
    EXPECT_EQ(c.splitter.pendingBytes(), 0U);
}

TEST(PaginatedStreamSplitterTest, EverySplitPointGivesTheSameObjects)
{
    for (std::size_t cut = 0; cut <= kBody.size(); ++cut) {
        SCOPED_TRACE(cut);
        Collected c;
        ASSERT_TRUE(c.splitter.feed(kBody.substr(0, cut)));
        ASSERT_TRUE(c.splitter.feed(kBody.substr(cut)));
        EXPECT_EQ(c.objects, kObjects);
        EXPECT_FALSE(c.splitter.truncated());
    }
}

TEST(PaginatedStreamSplitterTest, OneByteAtATimeGivesTheSameObjectsAndKeepsOnlyTheOpenOne)
{
    Collected c;
    std::size_t largestPending = 0;
    for (char byte : kBody) {
        ASSERT_TRUE(c.splitter.feed(&byte, 1));
        largestPending = std::max(largestPending, c.splitter.pendingBytes());
    }
    EXPECT_EQ(c.objects, kObjects);
    std::size_t largestObject = 0;
    for (const auto &object : kObjects)
        largestObject = std::max(largestObject, object.size());
    EXPECT_LE(largestPending, largestObject);
}

TEST(PaginatedStreamSplitterTest, ReportsABodyThatStopsInsideAnObjectOrAString)
{
    struct Case
    {
        const char *name;
        std::string body;
        bool truncated;
    };
    const Case cases[] = {
        {"after a key", R"([{"name")", true},
        {"inside a string", R"([{"a":1}, {"b":"x)", true},
        {"after an escape", R"([{"b":"x\)", true},
        {"inside a nested object", R"([{"a":{"b":1})", true},
        {"inside a top-level string", R"(["abc)", true},
        {"inside a multi-byte character", "[{\"a\":\"\xe2\x82", true},
        {"complete but without the closing bracket", R"([{"a":1})", false},
        {"a stray closing brace", R"(}[{"a":1}])", false},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.name);
        Collected c;
        ASSERT_TRUE(c.splitter.feed(item.body));
        EXPECT_EQ(c.splitter.truncated(), item.truncated);
    }
}

TEST(PaginatedStreamSplitterTest, RejectsInvalidUtf8EvenWhenSplitAcrossChunks)
{
    const std::string bad[] = {
        "[{\"a\":\"\xff\"}]",             // never valid
        "[{\"a\":\"\xc0\xaf\"}]",         // overlong "/"
        "[{\"a\":\"\xed\xa0\x80\"}]",     // UTF-16 surrogate
        "[{\"a\":\"\xe2\x82\"}]",         // sequence cut by a quote
        "[{\"a\":\"\xf4\x90\x80\x80\"}]", // beyond U+10FFFF
    };
    for (const auto &body : bad) {
        for (std::size_t cut = 0; cut <= body.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << body << " cut " << cut);
            Collected c;
            const bool first = c.splitter.feed(body.substr(0, cut));
            const bool second = first && c.splitter.feed(body.substr(cut));
            EXPECT_FALSE(second);
            EXPECT_TRUE(c.splitter.invalidUtf8());
            EXPECT_TRUE(c.objects.empty());
        }
    }
}

} // namespace
} // namespace kestrum::api
