#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/object_mask.h"
#include "platform/console/console_print.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;
using Json = nlohmann::ordered_json;

namespace {

std::shared_ptr<SegmentationMask2D> maskWithPixel(std::int64_t x, std::int64_t y)
{
    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(10, 12));
    mask->setPixel(x, y, true);
    return mask;
}

const QUuid kUid = QUuid::fromString(QStringLiteral("6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f"));

} // namespace

TEST(ObjectMaskData, JsonFormRoundTripsAndKeepsKeyOrder)
{
    const ObjectMaskAnnotationData plain(maskWithPixel(1, 0), std::nullopt);
    const Json json = plain.toJson();
    EXPECT_EQ(json.dump(), R"({"rle":[1,1,118],"image_width":12,"image_height":10})");
    EXPECT_EQ(ObjectMaskAnnotationData::fromJson(json), plain);

    const ObjectMaskAnnotationData tracked(maskWithPixel(3, 2), kUid);
    const Json withUid = tracked.toJson();
    EXPECT_EQ(withUid["tracking_uid"], "6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f");
    const auto back = ObjectMaskAnnotationData::fromJson(withUid);
    EXPECT_EQ(back, tracked);
    EXPECT_EQ(back.trackingUid(), kUid);
    EXPECT_NE(back, plain);
}

TEST(ObjectMaskData, BadJsonIsRefused)
{
    struct Case
    {
        const char *name;
        const char *json;
    };
    const Case cases[] = {
        {"not a map", "[]"},
        {"no rle", R"({"image_width":2,"image_height":2})"},
        {"rle a text", R"({"rle":"1,2","image_width":2,"image_height":2})"},
        {"rle with a fraction", R"({"rle":[1.5],"image_width":2,"image_height":2})"},
        {"no width", R"({"rle":[4],"image_height":2})"},
        {"width as text", R"({"rle":[4],"image_width":"2","image_height":2})"},
        {"uid a number", R"({"rle":[4],"image_width":2,"image_height":2,"tracking_uid":5})"},
        {"uid malformed", R"({"rle":[4],"image_width":2,"image_height":2,"tracking_uid":"x"})"},
        {"zero size", R"({"rle":[],"image_width":0,"image_height":2})"},
        {"huge size", R"({"rle":[],"image_width":100000000,"image_height":100000000})"},
        {"runs beyond the image", R"({"rle":[3,9],"image_width":2,"image_height":2})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ANY_THROW((void)ObjectMaskAnnotationData::fromJson(Json::parse(c.json)));
    }
    // Fewer runs than pixels are accepted (the rest is clear).
    EXPECT_NO_THROW((void)ObjectMaskAnnotationData::fromJson(
        Json::parse(R"({"rle":[1],"image_width":2,"image_height":2})")));
}

TEST(ObjectMaskData, RectanglesAndIsolatedCopies)
{
    const ObjectMaskAnnotationData empty(
        std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(5, 5)), std::nullopt);
    EXPECT_EQ(empty.rect(), DoubleRect{});
    EXPECT_EQ(empty.labelRect(), DoubleRect{});

    const ObjectMaskAnnotationData one(maskWithPixel(4, 7), kUid);
    const DoubleRect label = one.labelRect();
    EXPECT_DOUBLE_EQ(label.left, 4.5);
    EXPECT_DOUBLE_EQ(label.top, 7.5);
    EXPECT_DOUBLE_EQ(label.height(), 20.0);
    EXPECT_GE(label.right, label.left);

    const ObjectMaskAnnotationData copy = one.isolatedCopy();
    EXPECT_NE(copy.mask(), one.mask());
    EXPECT_EQ(copy, one);
    copy.mask()->setPixel(0, 0, true);
    EXPECT_NE(copy, one); // editing the copy leaves the original alone
}

TEST(ObjectMaskAnnotation, CopyEqualityAndStatusTexts)
{
    AnnotationFields fields;
    fields.uid = QStringLiteral("r-1");
    const ObjectMask loading(ObjectMaskAnnotationData(maskWithPixel(0, 0), kUid), fields,
                             QStringLiteral("car"), QUrl(QStringLiteral("https://s/m.json")),
                             MaskLoadStatus::loading);
    EXPECT_EQ(loading.objectTrackingUid(), kUid);
    EXPECT_TRUE(loading.hasTrackingUid());
    EXPECT_EQ(loading.strObject(), QStringLiteral("car"));

    const auto failed = loading.copyWith(MaskLoadStatus::failed);
    EXPECT_EQ(failed->data(), loading.data());
    EXPECT_EQ(failed->dataUrl(), loading.dataUrl());
    EXPECT_EQ(failed->fields().uid, QStringLiteral("r-1"));
    EXPECT_FALSE(*failed == loading);
    const auto again = failed->copyWith(MaskLoadStatus::loading);
    EXPECT_TRUE(*again == loading);

    const auto loaded = loading.copyWith(MaskLoadStatus::loaded,
                                         ObjectMaskAnnotationData(maskWithPixel(2, 2), kUid));
    EXPECT_EQ(loaded->enclosingRect(), (DoubleRect{2, 2, 3, 3}));
    EXPECT_EQ(toString(MaskLoadStatus::failed), QStringLiteral("MaskLoadStatus.failed"));
}

TEST(AnnotationStatusText, ExactWireValuesOnly)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&](const QString &line) { printed.append(line); });
    EXPECT_EQ(annotationStatusFromString(QStringLiteral("accepted")), AnnotationStatus::accepted);
    EXPECT_EQ(annotationStatusFromString(QStringLiteral("overlooked")),
              AnnotationStatus::overlooked);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(annotationStatusFromString(QStringLiteral("Accepted")), std::nullopt);
    EXPECT_EQ(annotationStatusFromString(std::nullopt), std::nullopt);
    platform::setDebugPrintSink(previous);
    EXPECT_EQ(printed.filter(QStringLiteral("Cannot parse status: ")).size(), 2);
}
