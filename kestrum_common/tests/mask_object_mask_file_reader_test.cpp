// The one-pass reader of stored object-mask files must answer exactly as parsing the whole
// file and reading its first element does.

#include "kestrum_common/mask/object_mask_file_reader.h"

#include "kestrum_common/annotations/model_errors.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace kestrum::common;
using Json = nlohmann::ordered_json;

namespace {

// The outcome of one read: the mask's JSON form, "nothing", or the error's type and text.
std::string outcomeText(const std::optional<ObjectMaskAnnotationData> &data)
{
    return data ? data->toJson().dump() : std::string("nothing");
}

template <typename Read> std::string outcome(Read read)
{
    try {
        return outcomeText(read());
    } catch (const nlohmann::json::parse_error &e) {
        return std::string("parse_error: ") + e.what();
    } catch (const TypeError &e) {
        return std::string("TypeError: ") + e.what();
    } catch (const FormatException &e) {
        return std::string("FormatException: ") + e.what();
    } catch (const std::invalid_argument &e) {
        return std::string("invalid_argument: ") + e.what();
    } catch (const std::exception &e) {
        return std::string("other ") + typeid(e).name() + ": " + e.what();
    }
}

// The reference: a full parse, then the first element through fromJson.
std::optional<ObjectMaskAnnotationData> readWithTree(const std::string &text)
{
    const Json json = Json::parse(text);
    if (!json.is_array() || json.empty())
        return std::nullopt;
    return ObjectMaskAnnotationData::fromJson(json.front());
}

} // namespace

TEST(ObjectMaskFileReaderTest, AnswersAsTheTreeReaderDoes)
{
    struct Case
    {
        const char *name;
        const char *text;
    };
    const Case cases[] = {
        {"plain mask", R"([{"rle":[1,1,118],"image_width":12,"image_height":10}])"},
        {"with uid and later elements",
         R"([{"image_height":2,"tracking_uid":"6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f",
              "rle":[0,4],"image_width":2}, {"rle":"ignored"}, [1, {"a": [2]}], 7])"},
        {"null uid", R"([{"rle":[4],"image_width":2,"image_height":2,"tracking_uid":null}])"},
        {"unknown keys with nested values",
         R"([{"meta":{"rle":"x","image_width":"y","list":[[1.5],{"z":null}]},"rle":[2,2],
              "image_width":2,"image_height":2,"extra":[{"rle":1}]}])"},
        {"fewer runs than pixels", R"([{"rle":[1],"image_width":2,"image_height":2}])"},
        {"empty run list", R"([{"rle":[],"image_width":2,"image_height":2}])"},
        {"last of a repeated key counts",
         R"([{"rle":"bad","rle":[0,4],"image_width":"2","image_width":2,"image_height":2}])"},
        {"a good key repeated badly",
         R"([{"rle":[0,4],"image_width":2,"image_height":2,"rle":{"a":1}}])"},
        {"repeated uid ends null",
         R"([{"rle":[4],"image_width":2,"image_height":2,"tracking_uid":5,"tracking_uid":null}])"},
        // Nothing: well-formed, but not a list with a first element.
        {"empty list", "[]"},
        {"top-level object", R"({"rle":[4],"image_width":2,"image_height":2})"},
        {"top-level number", "12"},
        {"top-level text", R"("mask")"},
        // Refused first elements, in the tree reader's order of checks.
        {"first element a list", R"([[4], {"rle":[4],"image_width":2,"image_height":2}])"},
        {"first element null", R"([null])"},
        {"no rle", R"([{"image_width":2,"image_height":2}])"},
        {"rle a text", R"([{"rle":"1,2","image_width":2,"image_height":2}])"},
        {"rle an object", R"([{"rle":{"0":4},"image_width":2,"image_height":2}])"},
        {"rle with a fraction", R"([{"rle":[1,1.5],"image_width":2,"image_height":2}])"},
        {"rle with a text", R"([{"rle":[1,"2"],"image_width":2,"image_height":2}])"},
        {"rle with a nested list", R"([{"rle":[1,[2]],"image_width":2,"image_height":2}])"},
        {"rle with null", R"([{"rle":[null],"image_width":2,"image_height":2}])"},
        {"rle beyond 64 bits",
         R"([{"rle":[18446744073709551615],"image_width":2,"image_height":2}])"},
        {"bad rle beats bad width", R"([{"rle":[true],"image_width":"2","image_height":2}])"},
        {"no width", R"([{"rle":[4],"image_height":2}])"},
        {"width as text", R"([{"rle":[4],"image_width":"2","image_height":2}])"},
        {"width as fraction", R"([{"rle":[4],"image_width":2.0,"image_height":2}])"},
        {"width beyond 64 bits",
         R"([{"rle":[4],"image_width":18446744073709551615,"image_height":2}])"},
        {"height a list", R"([{"rle":[4],"image_width":2,"image_height":[2]}])"},
        {"uid a number", R"([{"rle":[4],"image_width":2,"image_height":2,"tracking_uid":5}])"},
        {"uid an object", R"([{"rle":[4],"image_width":2,"image_height":2,"tracking_uid":{}}])"},
        {"uid malformed", R"([{"rle":[4],"image_width":2,"image_height":2,"tracking_uid":"x"}])"},
        {"negative width", R"([{"rle":[],"image_width":-2,"image_height":2}])"},
        {"huge size", R"([{"rle":[],"image_width":100000000,"image_height":100000000}])"},
        {"runs beyond the image", R"([{"rle":[3,9],"image_width":2,"image_height":2}])"},
        {"negative run", R"([{"rle":[1,-1,4],"image_width":2,"image_height":2}])"},
        // Malformed text: the parser's error comes first.
        {"truncated", R"([{"rle":[1,1,118],"image_width":12,"image_he)"},
        {"trailing garbage", R"([{"rle":[4],"image_width":2,"image_height":2}] x)"},
        {"malformed after a bad mask", R"([{"rle":"x"}, {)"},
        {"invalid UTF-8",
         "[{\"rle\":[4],\"image_width\":2,\"image_height\":2,\"n\":\"\xC3\x28\"}]"},
        {"empty text", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text;
        const std::string expected = outcome([&] { return readWithTree(text); });
        EXPECT_EQ(outcome([&] { return ObjectMaskFileReader::read(text); }), expected);
    }
}

TEST(ObjectMaskFileReaderTest, LargeMaskRoundTrips)
{
    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(300, 400));
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 15; ++j)
            mask->fillCircle(10 + i * 20, 10 + j * 20, 6);
    const ObjectMaskAnnotationData source(mask, std::nullopt);
    const std::string text = "[" + source.toJson().dump() + "]";
    const auto read = ObjectMaskFileReader::read(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, source);
    EXPECT_EQ(read->mask()->rleData()->size(), mask->toRle().size());
}
