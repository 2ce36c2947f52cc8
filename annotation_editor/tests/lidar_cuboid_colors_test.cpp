#include "annotation_editor/lidar/utils/cuboid_color_resolver.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"

#include <kestrum_ui_kit/colors/ui_kit_colors_for_objects.h>

#include <gtest/gtest.h>

namespace lidar_cuboid_colors_tests {

using annotation_editor::CuboidColorResolver;
using annotation_editor::rendererColorOf;
using cuboid_testing::CuboidSpec;
using cuboid_testing::frame;
using cuboid_testing::LidarFrameKey;
using cuboid_testing::makeAnswer;
using cuboid_testing::makeCuboid;
using cuboid_testing::makeStation;
using cuboid_testing::makeTrack;
using cuboid_testing::objectId;
using cuboid_testing::PointCloudCuboid;
using kestrum::common::AnnotationColorMode;
using kestrum::ui_kit::UIKitColorsForObjects;

namespace {

constexpr scene::Color kCuboidTestGrey{0.5f, 0.5f, 0.5f, 1.0f};

CuboidColorResolver::Tables cuboidTestTables()
{
    CuboidColorResolver::Tables tables;
    tables.labelColors = annotation_editor::CuboidColorTable{
        {QStringLiteral("car.sedan"), QColor(0x10, 0x20, 0x30)},
        {QStringLiteral("Unknown"), QColor(0x01, 0x02, 0x03)},
    };
    // Occlusion without "unclassified": a cuboid without info falls back to #A422E1.
    tables.occlusionColors = {{QStringLiteral("20-60%"), QColor(0xCB, 0x95, 0x0D)}};
    tables.truncationColors = {{QStringLiteral("unclassified"), QColor(0x41, 0x45, 0x4D)}};
    return tables;
}

void expectColor(const scene::Color &actual, const scene::Color &expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
}

} // namespace

TEST(CuboidColors, ObjectLikeModesAskThePaletteThenTheNameTable)
{
    for (const auto mode : {AnnotationColorMode::object, AnnotationColorMode::byClassification,
                            AnnotationColorMode::source}) {
        SCOPED_TRACE(kestrum::common::annotationColorModeName(mode).toStdString());
        CuboidColorResolver colors(mode, cuboidTestTables());
        const auto unlabeled = makeCuboid({.id = 1});
        expectColor(colors.colorOf(unlabeled),
                    rendererColorOf(UIKitColorsForObjects::fromName(QStringLiteral("Unknown"))));
        QStringList asked;
        colors.serverColorLookup = [&asked](const QString &name) -> std::optional<QColor> {
            asked << name;
            if (name == QLatin1String("Unknown"))
                return QColor(0, 255, 0);
            return std::nullopt;
        };
        expectColor(colors.colorOf(unlabeled), {0, 1, 0, 1});
        const auto car = makeCuboid({.id = 2, .label = QStringLiteral("car")});
        expectColor(colors.colorOf(car),
                    rendererColorOf(UIKitColorsForObjects::fromName(QStringLiteral("car"))));
        EXPECT_EQ(asked, (QStringList{QStringLiteral("Unknown"), QStringLiteral("car")}));
    }
}

TEST(CuboidColors, LabelModeKeysTheTableByLabelAndFirstValue)
{
    CuboidColorResolver colors(AnnotationColorMode::label, cuboidTestTables());
    const auto type = makeStation(QStringLiteral("Type"));
    colors.setTracks({makeTrack(QStringLiteral("car"), {{frame(0), {.id = 1}}},
                                {makeAnswer(type, QStringLiteral("sedan"))}),
                      makeTrack(QStringLiteral("bus"), {{frame(0), {.id = 2}}})});
    QStringList asked;
    colors.serverColorLookup = [&asked](const QString &name) -> std::optional<QColor> {
        asked << name;
        return std::nullopt;
    };
    expectColor(colors.colorOf(makeCuboid({.id = 1})), rendererColorOf(QColor(0x10, 0x20, 0x30)));
    expectColor(colors.colorOf(makeCuboid({.id = 2})),
                rendererColorOf(UIKitColorsForObjects::fromName(QStringLiteral("bus"))));
    // Without a track: the palette and the table are asked for "Unknown".
    expectColor(colors.colorOf(makeCuboid({.id = 3})), rendererColorOf(QColor(1, 2, 3)));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("sedan"), QStringLiteral("bus"),
                                  QStringLiteral("Unknown")}));

    CuboidColorResolver withoutTable(AnnotationColorMode::label, {});
    expectColor(withoutTable.colorOf(makeCuboid({.id = 3})),
                rendererColorOf(UIKitColorsForObjects::fromName(QStringLiteral("Unknown"))));
}

TEST(CuboidColors, OcclusionAndTruncationUseTheirTablesWithPurpleFallback)
{
    const QUuid withInfo = objectId(50);
    CuboidColorResolver colors(AnnotationColorMode::occlusion, cuboidTestTables());
    colors.setOcclusionAndTruncationInfo(
        {{withInfo, {QStringLiteral("20-60%"), QStringLiteral(">60% (mostly cut off)")}}});
    const auto known = makeCuboid({.id = 1, .resultUid = withInfo});
    const auto unknown = makeCuboid({.id = 2});
    expectColor(colors.colorOf(known), rendererColorOf(QColor(0xCB, 0x95, 0x0D)));
    expectColor(colors.colorOf(unknown), scene::Color::fromHex(0xA422E1));
    colors.colorMode = AnnotationColorMode::truncation;
    // A class missing from the table: purple; no info: "unclassified".
    expectColor(colors.colorOf(known), scene::Color::fromHex(0xA422E1));
    expectColor(colors.colorOf(unknown), rendererColorOf(QColor(0x41, 0x45, 0x4D)));
}

TEST(CuboidColors, TrackingColourFollowsTheObjectIdOverFrames)
{
    CuboidColorResolver colors(AnnotationColorMode::trackingUid, {});
    const auto first = colors.colorOf(makeCuboid({.id = 4, .x = 1}));
    expectColor(colors.colorOf(makeCuboid({.id = 4, .x = 9})), first);
    expectColor(first, rendererColorOf(UIKitColorsForObjects::getRandomColorUsingHash(
                           objectId(4).toString(QUuid::WithoutBraces))));
}

TEST(CuboidColors, TrafficLightBulbStateAtTheColourFrame)
{
    const auto bulb =
        makeStation(QStringLiteral("Bulb state"), annotation_editor::AnnotationScope::frame);
    struct Case
    {
        const char *name;
        QString objectName;
        QString value;
        bool withColorFrame;
        scene::Color expected;
    };
    const Case cases[] = {
        {"red prefix", "traffic_light", "Red_Blinking", true, scene::Color::fromHex(0xFF000D)},
        {"green ramp", "traffic_light", "Ramp_Green", true, scene::Color::fromHex(0x39FF14)},
        {"yellow prefix", "traffic_light", "Yellow_On", true, scene::Color::fromHex(0xFFFC00)},
        {"outside the table", "traffic_light", "Off", true, scene::Color::fromHex(0x9C9FA6)},
        {"label case differs", "Traffic_Light", "Red_On", true, kCuboidTestGrey},
        {"no colour frame", "traffic_light", "Red_On", false, kCuboidTestGrey},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CuboidColorResolver colors(AnnotationColorMode::trafficLightState, {});
        colors.setTracks({makeTrack(c.objectName, {{frame(3), {.id = 1}}},
                                    {makeAnswer(bulb, c.value, {}, frame(3).key)})});
        if (c.withColorFrame)
            colors.colorFrameKey = frame(3);
        expectColor(colors.colorOf(makeCuboid({.id = 1})), c.expected);
    }
}

TEST(CuboidColors, ClassificationModesMatchNamesIgnoringCaseAtTheColourFrame)
{
    const auto lane =
        makeStation(QStringLiteral("Lane Position"), annotation_editor::AnnotationScope::frame);
    CuboidColorResolver colors(AnnotationColorMode::lanePosition, {});
    colors.setTracks(
        {makeTrack(QStringLiteral("car"), {{frame(1), {.id = 1}}, {frame(2), {.id = 1}}},
                   {makeAnswer(lane, QStringLiteral("ego"), {}, frame(1).key)})});
    const auto cuboid = makeCuboid({.id = 1});
    expectColor(colors.colorOf(cuboid), kCuboidTestGrey);
    colors.colorFrameKey = frame(1);
    expectColor(colors.colorOf(cuboid),
                rendererColorOf(UIKitColorsForObjects::fromName(QStringLiteral("ego"))));
    colors.serverColorLookup = [](const QString &) {
        return std::optional<QColor>(QColor(0, 0, 255));
    };
    expectColor(colors.colorOf(cuboid), {0, 0, 1, 1});
    // Another frame has no answer; another mode looks for another name.
    colors.colorFrameKey = frame(2);
    expectColor(colors.colorOf(cuboid), kCuboidTestGrey);
    colors.colorFrameKey = frame(1);
    colors.colorMode = AnnotationColorMode::brakeLight;
    expectColor(colors.colorOf(cuboid), kCuboidTestGrey);
}

} // namespace lidar_cuboid_colors_tests
