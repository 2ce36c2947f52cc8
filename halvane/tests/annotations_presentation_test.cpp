// Colours, label texts, tag lines and box metadata of annotations.

#include "halvane/annotations/annotation_presentation.h"
#include "kestrum_common/annotations/annotation_source.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/box_metadata.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/polygon_annotation.h"
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace halvane::annotations;
using namespace kestrum::common;
using Mode = AnnotationCanvasLabelTextMode;
using Json = nlohmann::ordered_json;
namespace meta = kestrum::common::box_metadata;

const QUuid kTrack = QUuid::fromString(QStringLiteral("6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f"));

AnnotationPtr classification(const QString &object, const QString &value,
                             AnnotationStatus status = AnnotationStatus::accepted,
                             std::vector<AnnotationPtr> children = {})
{
    AnnotationFields fields;
    fields.status = status;
    fields.children = std::move(children);
    return std::make_shared<const Classification>(ClassificationData(value, object), fields);
}

std::shared_ptr<const Box> boxOf(std::vector<AnnotationPtr> children,
                                 const char *metadata = nullptr,
                                 std::optional<QUuid> track = std::nullopt,
                                 std::optional<QString> uid = std::nullopt)
{
    AnnotationFields fields;
    fields.children = std::move(children);
    fields.uid = std::move(uid);
    if (metadata)
        fields.metadata = kestrum::api::JsonObject(Json::parse(metadata));
    return std::make_shared<const Box>(BoxData(0, 0, 10, 10), fields, QStringLiteral("car"), track);
}

QRgb objectColor(const QString &name)
{
    return kestrum::ui_kit::UIKitColorsForObjects::fromName(name).rgba();
}

} // namespace

TEST(AnnotationPresentationColors, ByMode)
{
    using M = AnnotationColorMode;
    const auto occluded = boxOf({classification("Occlusion", "20-60%")});
    const auto pendingOnly = boxOf({classification("type", "sedan", AnnotationStatus::pending)});
    const auto labelled = boxOf({classification("type", "sedan")});
    const auto polygon = std::make_shared<const Polygon>(
        Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 1}}), AnnotationFields{},
        QStringLiteral("lane"));
    const auto tracked = boxOf({}, nullptr, kTrack);
    const auto emptyValue = boxOf({classification("colour", "")});
    const auto fromModel = boxOf({}, R"({"provenance":{"origin":"model","run_id":"run-7"}})");
    struct Case
    {
        const char *name;
        AnnotationPtr annotation;
        M mode;
        std::optional<QString> classificationName;
        QRgb expected;
    };
    const Case cases[] = {
        {"occlusion 20-60%", occluded, M::occlusion, {}, 0xFFCB950D},
        {"no occlusion", labelled, M::occlusion, {}, 0xFF41454D},
        {"polygon keeps its colour", polygon, M::occlusion, {}, objectColor("lane")},
        {"truncation unclassified", occluded, M::truncation, {}, 0xFF41454D},
        {"label of an accepted child", labelled, M::label, {}, objectColor("sedan")},
        {"pending children only", pendingOnly, M::label, {}, objectColor("car")},
        {"traffic light", labelled, M::trafficLightState, {}, 0xFF9C9FA6},
        {"tracking uid",
         tracked,
         M::trackingUid,
         {},
         kestrum::ui_kit::UIKitColorsForObjects::getRandomColorUsingHash(
             kTrack.toString(QUuid::WithoutBraces))
             .rgba()},
        {"no tracking uid", labelled, M::trackingUid, {}, objectColor("car")},
        {"unknown source", labelled, M::source, {}, 0xFF9C9FA6},
        {"model source",
         fromModel,
         M::source,
         {},
         kestrum::ui_kit::UIKitColorsForObjects::getRandomColorUsingHash(QStringLiteral("run-7"))
             .rgba()},
        {"by classification, empty value", emptyValue, M::byClassification,
         QStringLiteral("COLOUR"), 0xFF41454D},
        {"by classification without a name", labelled, M::byClassification, {}, objectColor("car")},
        {"brake light", labelled, M::brakeLight, {}, objectColor("car")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationColorOptions options;
        options.colorMode = c.mode;
        options.classificationName = c.classificationName;
        EXPECT_EQ(AnnotationPresentation::getColor(*c.annotation, options), c.expected);
    }
    // The service's colour wins over the palette.
    AnnotationColorOptions server;
    server.serverColorLookup = [](const QString &text) -> std::optional<QRgb> {
        return text == QLatin1String("car") ? std::optional<QRgb>(0xFF010203) : std::nullopt;
    };
    EXPECT_EQ(AnnotationPresentation::getColor(*labelled, server), 0xFF010203u);
}

TEST(AnnotationPresentationTexts, GroupedLabelsTextsAndTagLines)
{
    const auto nested = boxOf({classification("type", "car", AnnotationStatus::accepted,
                                              {classification("state", "parked")}),
                               classification("type", "hidden", AnnotationStatus::pending,
                                              {classification("state", "under pending")})},
                              nullptr, std::nullopt, QStringLiteral("1234567"));
    const auto all = AnnotationPresentation::classificationsGrouped(*nested, false);
    const auto accepted = AnnotationPresentation::classificationsGrouped(*nested, true);
    ASSERT_EQ(accepted.size(), 1u);
    const QString sep = QString::fromUtf8(kClassificationNestingSeparator);
    EXPECT_EQ(accepted[0].label, "car " + sep + " parked");
    EXPECT_EQ(accepted[0].color, objectColor("state")); // the inner classification's colour
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(AnnotationPresentation::classificationsGrouped(*boxOf({}), true).empty());

    EXPECT_EQ(AnnotationPresentation::getText(*nested, Mode::label),
              ("car " + sep + " parked").toUpper());
    EXPECT_EQ(AnnotationPresentation::getText(*nested, Mode::taskResultUid), "1234567");
    EXPECT_EQ(AnnotationPresentation::getText(
                  *boxOf({}, nullptr, {}, QStringLiteral("0123456789ab")), Mode::taskResultUid),
              "01234567");
    EXPECT_EQ(AnnotationPresentation::getText(*boxOf({}, nullptr, kTrack), Mode::trackingUid),
              "6f1c1a9e");

    const QString forty(40, QLatin1Char('x'));
    const auto longLabels = boxOf(
        {classification("a", forty + "y"), classification("b", forty), classification("c", forty)});
    const auto lines = AnnotationPresentation::tagLines(
        *longLabels, {Mode::label, Mode::trackingUid, Mode::taskResultUid, Mode::object});
    const std::vector<TagLine> expected{{Mode::label, forty + "..."},
                                        {Mode::label, forty},
                                        {Mode::trackingUid, "Tracking: car"},
                                        {Mode::object, "car"}};
    EXPECT_EQ(lines, expected);
}

TEST(BoxMetadata, IouValidationBands)
{
    const auto withClasses = [](const char *occlusion, const char *truncation,
                                const char *metadata) {
        return boxOf(
            {classification("occlusion", occlusion), classification("truncation", truncation)},
            metadata);
    };
    using S = meta::IoUValidationStatus;
    struct Case
    {
        const char *name;
        std::shared_ptr<const Box> box;
        QString camera;
        std::optional<S> expected;
    };
    const char *ok = "<20% (mostly visible)";
    const char *notCut = "<20% cut off";
    const Case cases[] = {
        {"40 uses the 40-80 band, default 0.4",
         withClasses(ok, notCut, R"({"min_distance_from_camera":40,"iou":0.39})"), "cam",
         S::failed},
        {"40 on the configured camera, 0.35",
         withClasses(ok, notCut, R"({"min_distance_from_camera":40,"iou":0.39})"), "front",
         S::passed},
        {"exactly 200 in the last band",
         withClasses(ok, notCut, R"({"min_distance_from_camera":200,"iou":0.25})"), "cam",
         S::passed},
        {"beyond 200", withClasses(ok, notCut, R"({"min_distance_from_camera":200.5,"iou":0.9})"),
         "cam", std::nullopt},
        {"under 10", withClasses(ok, notCut, R"({"min_distance_from_camera":9.99,"iou":0.0})"),
         "cam", S::excluded},
        {"mostly hidden",
         withClasses("100%", notCut, R"({"min_distance_from_camera":50,"iou":0.9})"), "cam",
         S::excluded},
        {"cut off", withClasses(ok, "20-60%", R"({"min_distance_from_camera":50,"iou":0.9})"),
         "cam", S::excluded},
        {"unclassified",
         withClasses("unclassified", notCut, R"({"min_distance_from_camera":50,"iou":0.9})"), "cam",
         std::nullopt},
        {"no iou", withClasses(ok, notCut, R"({"min_distance_from_camera":50})"), "cam",
         std::nullopt},
        {"example, other camera",
         withClasses("20-60%", notCut, R"({"min_distance_from_camera":50,"iou":0.4})"), "cam",
         S::passed},
        {"example, configured camera",
         withClasses("20-60%", notCut, R"({"min_distance_from_camera":"50","iou":"0.4"})"), "front",
         S::passed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(meta::getIouValidationStatus(*c.box, c.camera, QStringLiteral("front")),
                  c.expected);
    }
    EXPECT_EQ(meta::toString(S::excluded), QStringLiteral("IoUValidationStatus.excluded"));
}

TEST(BoxMetadata, OtherFieldsAndSource)
{
    EXPECT_TRUE(meta::refinementApplied(*boxOf({}, R"({"sam3_refinement_applied":true})")));
    EXPECT_FALSE(meta::refinementApplied(*boxOf({}, R"({"refinement_applied":"true"})")));
    EXPECT_EQ(meta::originalBox(
                  *boxOf({}, R"({"original_box":{"left":1,"top":2,"width":"3","height":4}})")),
              (DoubleRect{1, 2, 4, 6}));
    EXPECT_FALSE(meta::originalBox(*boxOf({}, R"({"original_box":{"left":1,"top":2,"width":3}})")));
    EXPECT_FALSE(meta::iou(*boxOf({}, R"({"iou":[1]})")));

    struct Case
    {
        const char *metadata;
        AnnotationSource expected;
    };
    const Case cases[] = {
        {R"({"provenance":{"origin":"model","run_id":"r1"}})", {"r1", "r1", true}},
        {R"({"provenance":{"origin":"model","model":"sam","run_id":"r1"}})",
         {"r1", QStringLiteral("sam \u2014 r1"), true}},
        {R"({"provenance":{"origin":"model"}})", AnnotationSource::unspecified()},
        {R"({"provenance":"text","_provenance":{"origin":"imported"}})",
         AnnotationSource::unspecified()},
        {R"({"_provenance":{"origin":"converted_3d"}})", AnnotationSource::converted3d()},
        {R"({"provenance":{"origin":"manual_draw"}})", AnnotationSource::manual()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.metadata);
        EXPECT_EQ(AnnotationSource::of(*boxOf({}, c.metadata)), c.expected);
    }
}
