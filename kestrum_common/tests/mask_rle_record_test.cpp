#include "kestrum_common/mask/image_segmentation_annotation_data.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "kestrum_common/mask/segmentation_mask_rle.h"

#include "kestrum_common/annotations/model_errors.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;
using Json = nlohmann::ordered_json;
using Rects = std::vector<DoubleRect>;

namespace {

SegmentationMaskRle record(DoubleRect rect, std::vector<std::int64_t> runs)
{
    return SegmentationMaskRle(100, 100, rect,
                               std::make_shared<const std::vector<std::int64_t>>(std::move(runs)));
}

} // namespace

TEST(SegmentationMaskRle, LaysRunsOverTheRectangleRowByRow)
{
    const auto mask = record({10, 20, 14, 22}, {1, 2, 3, 2});
    EXPECT_EQ(mask.getPath(), (Rects{{11, 20, 13, 21}, {12, 21, 14, 22}}));
    EXPECT_EQ(mask.getAnnotationEnclosingRect(), (DoubleRect{11, 20, 14, 22}));
    EXPECT_EQ(record({0, 0, 4, 4}, {2, 5}).getPath(), (Rects{{2, 0, 4, 1}, {0, 1, 3, 2}}));
    EXPECT_EQ(record({0, 0, 4, 4}, {4, 4}).getPath(), (Rects{{0, 1, 4, 2}}));
    EXPECT_EQ(record({0, 0, 4, 4}, {3}).getAnnotationEnclosingRect(), (DoubleRect{0, 0, 0, 0}));
    const ImageSegmentationAnnotationData data(mask, QStringLiteral("a.jpg"));
    EXPECT_EQ(data.rect(), (DoubleRect{11, 20, 14, 22}));
}

TEST(SegmentationMaskRle, ReadsTheServiceFormAndComparesByRunListIdentity)
{
    const std::string text =
        R"({"image_width":640,"image_height":480,"left":10.0,"top":20.0,"width":4.0,"height":2.0,"rle":[1,2,3,2]})";
    const auto first = segmentation_mask_rle_serializer::fromJson(Json::parse(text));
    const auto second = segmentation_mask_rle_serializer::fromJson(Json::parse(text));
    EXPECT_EQ(first.imageWidth(), 640);
    EXPECT_EQ(first.annotationRect(), (DoubleRect{10, 20, 14, 22}));
    EXPECT_EQ(first.rle(), (std::vector<std::int64_t>{1, 2, 3, 2}));
    EXPECT_TRUE(first == first);
    EXPECT_FALSE(first == second);
    const auto copy = first;
    EXPECT_TRUE(copy == first);
}

TEST(SegmentationMaskRle, MalformedRecordsAreRefused)
{
    struct Case
    {
        const char *name;
        const char *json;
    };
    const Case cases[] = {
        {"integer left",
         R"({"image_width":6,"image_height":4,"left":10,"top":0.0,"width":4.0,"height":2.0,"rle":[]})"},
        {"float image width",
         R"({"image_width":6.0,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[]})"},
        {"missing rle",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0})"},
        {"fractional run",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[1.5]})"},
        {"negative run",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[1,-2]})"},
        {"runs past the rectangle",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[1,8]})"},
        {"huge run",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":4.0,"height":2.0,"rle":[0,9000000000000000000]})"},
        {"zero width",
         R"({"image_width":6,"image_height":4,"left":1.0,"top":0.0,"width":0.0,"height":2.0,"rle":[0,1]})"},
        {"not an object", R"([])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)segmentation_mask_rle_serializer::fromJson(Json::parse(c.json)),
                     std::exception);
    }
}

TEST(ListBasedSegmentationData, LooksUpPointsWithinTheArrays)
{
    auto labels = std::make_shared<ListBasedSegmentationData::LabelArray>(
        ListBasedSegmentationData::LabelArray{3, 4, 5});
    const ListBasedSegmentationData data(labels);
    EXPECT_EQ(data.labelAt(1), 4);
    EXPECT_EQ(data.labelAt(3), 0);
    EXPECT_EQ(data.labelAt(-1), 0);
    EXPECT_EQ(data.instanceIdAt(2), 0);
    EXPECT_EQ(data.instanceIdAt(3), 0);
    EXPECT_EQ(data.labels().version, 0);

    (*labels)[1] = 9;
    const auto updated = data.copyWith(data.labels().withUpdatedVersion(), data.instanceIds());
    EXPECT_EQ(updated.labelAt(1), 9);
    EXPECT_FALSE(updated == data);
    EXPECT_TRUE(data.copyWith(data.labels(), data.instanceIds()) == data);
    EXPECT_THROW(ListBasedSegmentationData(nullptr), std::invalid_argument);
}
