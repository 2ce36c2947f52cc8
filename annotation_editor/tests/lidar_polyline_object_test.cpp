// The 3D polyline object: walls standing on their edges, settings applied in place, the
// stencil-only fill, colours, picking and 32-bit indices of long polylines.

#include "annotation_editor/lidar/utils/polyline_object_3d.h"
#include "annotation_editor/lidar/utils/polyline_pending_edge_object_3d.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"

#include <gtest/gtest.h>

#include <cmath>

using annotation_editor::PointCloudPolylineRenderingSettingsCubitState;
using annotation_editor::PolylineObject3d;
using kestrum::common::AnnotationColorMode;
using namespace lidar_polyline_test;

namespace {

PointCloudPolylineRenderingSettingsCubitState
polylineSettings(double height = 1, double opacity = 0.5, bool fill = false,
                 bool hidePoints = false, bool walls = true)
{
    PointCloudPolylineRenderingSettingsCubitState state;
    state.wallConfig = {walls, height, opacity, fill, hidePoints};
    return state;
}

// The four corners of wall instance i in world space.
std::vector<Eigen::Vector3f> wallCorners(const PolylineObject3d &object, std::size_t i)
{
    const scene::Mat4 matrix = object.walls().matrixAt(i);
    std::vector<Eigen::Vector3f> corners;
    for (const auto &[x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
        corners.push_back(scene::transformPoint(matrix, {x, y, 0}));
    return corners;
}

std::uint32_t polylineTestHex(const scene::Color &color)
{
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(value * 255.0f));
    };
    return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

std::uint32_t materialColorHex(const scene::Material &material)
{
    const auto &color = material.kind() == scene::MaterialKind::LineBasic
                            ? static_cast<const scene::LineBasicMaterial &>(material).color
                            : static_cast<const scene::MeshBasicMaterial &>(material).color;
    return polylineTestHex(color);
}

std::uint32_t colorHex(const QColor &color)
{
    return static_cast<std::uint32_t>(color.rgb()) & 0xFFFFFFu;
}

scene::Raycaster downwardRay(float x, float y)
{
    scene::Raycaster raycaster({x, y, 10}, {0, 0, -1});
    raycaster.lineThreshold = 0.3f;
    return raycaster;
}

} // namespace

TEST(PolylineObject3d, WallsStandOnTheirEdgesAndFollowHeightChangesInPlace)
{
    const auto polyline = makePolyline({{0, 0, 1}, {2, 0, 1}, {2, 3, 2}}, {0, 1, 1, 2});
    PolylineObject3d object(makeFigure(polyline), polylineSettings(1), false);
    ASSERT_EQ(object.walls().count(), 2u);

    const auto checkStanding = [&](float height) {
        // Level edge (0,0,1)-(2,0,1): corners span x 0..2 at y 0, from z 1 up to 1 + height.
        const auto level = wallCorners(object, 0);
        float minZ = 100, maxZ = -100, minX = 100, maxX = -100;
        for (const auto &corner : level) {
            EXPECT_NEAR(corner.y(), 0, 1e-5);
            minZ = std::min(minZ, corner.z());
            maxZ = std::max(maxZ, corner.z());
            minX = std::min(minX, corner.x());
            maxX = std::max(maxX, corner.x());
        }
        EXPECT_NEAR(minX, 0, 1e-4);
        EXPECT_NEAR(maxX, 2, 1e-4);
        EXPECT_NEAR(minZ, 1, 1e-4);
        EXPECT_NEAR(maxZ, 1 + height, 1e-4);
        // Sloped edge: as wide as the edge is long, as high as the setting, upright in the
        // vertical plane through the edge (x stays 2).
        const auto sloped = wallCorners(object, 1);
        EXPECT_NEAR((sloped[1] - sloped[0]).norm(), std::sqrt(10.0f), 1e-4);
        EXPECT_NEAR((sloped[2] - sloped[1]).norm(), height, 1e-4);
        for (const auto &corner : sloped)
            EXPECT_NEAR(corner.x(), 2, 1e-4);
    };
    checkStanding(1);

    const auto version = object.walls().instanceMatrix().version();
    object.applyNewRenderingSettings(polylineSettings(1.00005));
    EXPECT_EQ(object.walls().instanceMatrix().version(), version);
    checkStanding(1);

    object.applyNewRenderingSettings(polylineSettings(2));
    EXPECT_NE(object.walls().instanceMatrix().version(), version);
    checkStanding(2);
}

TEST(PolylineObject3d, PreviewKeepsEdgesTranslucentWhenSettingsChangeTheOpacity)
{
    PolylineObject3d::Options options;
    options.opacityOverride = 0.3;
    PolylineObject3d object(makeFigure(makeSquare()), polylineSettings(1, 0.5, true), false,
                            options);
    ASSERT_NE(object.fill(), nullptr);
    EXPECT_FLOAT_EQ(object.edges().material->opacity, 0.3f);
    EXPECT_TRUE(object.edges().material->transparent);
    EXPECT_FLOAT_EQ(object.walls().material->opacity, 0.3f);
    EXPECT_FLOAT_EQ(object.fill()->material->opacity, 0.3f);

    object.applyNewRenderingSettings(polylineSettings(1, 0.8, true));
    EXPECT_FLOAT_EQ(object.walls().material->opacity, 0.8f);
    EXPECT_FLOAT_EQ(object.fill()->material->opacity, 0.8f);
    EXPECT_FLOAT_EQ(object.edges().material->opacity, 0.3f);
}

TEST(PolylineObject3d, HideOnlyFillMarksTheStencilWithoutColour)
{
    PolylineObject3d object(makeFigure(makeSquare()), polylineSettings(1, 0.5, false, true), false);
    ASSERT_NE(object.fill(), nullptr);
    const auto &fill = *object.fill()->material;
    EXPECT_TRUE(object.fill()->visible);
    EXPECT_FALSE(fill.colorWrite);
    EXPECT_EQ(fill.stencilRef, 1);
    EXPECT_EQ(fill.stencilFunc, scene::CompareFunction::Always);
    EXPECT_EQ(fill.stencilZPass, scene::StencilOperation::Replace);
    EXPECT_EQ(object.fill()->renderOrder, -2);
    EXPECT_EQ(object.walls().material->stencilZPass, scene::StencilOperation::Replace);
    EXPECT_EQ(object.walls().renderOrder, -1);

    // Walls off: only the fill still writes the stencil; fill on shows its colour.
    object.applyNewRenderingSettings(polylineSettings(1, 0.5, false, true, false));
    EXPECT_EQ(object.walls().material->stencilZPass, scene::StencilOperation::Keep);
    EXPECT_FALSE(object.walls().visible);
    object.applyNewRenderingSettings(polylineSettings(1, 0.5, true, true, false));
    EXPECT_TRUE(object.fill()->material->colorWrite);
    object.applyNewRenderingSettings(polylineSettings(1, 0.5, false, false, false));
    EXPECT_FALSE(object.fill()->visible);
    EXPECT_EQ(object.fill()->material->stencilZPass, scene::StencilOperation::Keep);
}

TEST(PolylineObject3d, NoConnectionsGiveNoWallsAndNoClosedContourGivesNoFill)
{
    PolylineObject3d lonely(makeFigure(makePolyline({{0, 0, 0}, {1, 0, 0}}, {})),
                            polylineSettings(1, 0.5, true, true), false);
    EXPECT_EQ(lonely.walls().count(), 0u);
    EXPECT_EQ(lonely.edges().geometry->index()->count(), 0u);
    EXPECT_EQ(lonely.fill(), nullptr);

    PolylineObject3d open(makeFigure(makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 1, 2})),
                          polylineSettings(1, 0.5, true), false);
    EXPECT_EQ(open.fill(), nullptr);
    open.applyNewRenderingSettings(polylineSettings(1, 0.5, true, true));
    EXPECT_EQ(open.fill(), nullptr);

    // A fill is made by the first settings change that needs one.
    PolylineObject3d square(makeFigure(makeSquare()), polylineSettings(), false);
    EXPECT_EQ(square.fill(), nullptr);
    square.applyNewRenderingSettings(polylineSettings(1, 0.5, true));
    ASSERT_NE(square.fill(), nullptr);
    EXPECT_TRUE(square.fill()->material->colorWrite);
}

TEST(PolylineObject3d, VertexDiscColours)
{
    const auto polyline = makePolyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1});
    const auto &points = polyline.points();
    PolylineObject3d::Options options;
    options.highlightedPoints = QSet<QUuid>{points[1].uid(), points[2].uid()};
    PolylineObject3d object(makeFigure(polyline, points[1]), polylineSettings(), true, options);
    ASSERT_NE(object.vertexDiscs(), nullptr);
    EXPECT_EQ(object.vertexDiscs()->count(), 4u);
    const auto *colors = object.vertexDiscs()->geometry->attribute("color");
    ASSERT_NE(colors, nullptr);
    const std::uint32_t expected[] = {0xD291F1, 0xFF0000, 0xFF0000, 0xD291F1};
    for (std::size_t i = 0; i < 4; ++i) {
        const scene::Color color{colors->component(i, 0), colors->component(i, 1),
                                 colors->component(i, 2)};
        EXPECT_EQ(polylineTestHex(color), expected[i]) << i;
    }
    PolylineObject3d selectedOnly(makeFigure(polyline, points[3]), polylineSettings(), true);
    const auto *selectedColors = selectedOnly.vertexDiscs()->geometry->attribute("color");
    EXPECT_EQ(polylineTestHex({selectedColors->component(3, 0), selectedColors->component(3, 1),
                               selectedColors->component(3, 2)}),
              0xA731DEu);
}

TEST(PolylineObject3d, LineColourByColourMode)
{
    const auto polyline =
        makePolyline({{0, 0, 0}, {1, 0, 0}}, {0, 1}, QUuid::createUuid(), QStringLiteral("Lane"));
    const auto knownLookup = [](const QString &name) -> std::optional<QColor> {
        if (name == QStringLiteral("Lane"))
            return QColor(0x12, 0x34, 0x56);
        return std::nullopt;
    };
    const auto emptyLookup = [](const QString &) -> std::optional<QColor> { return std::nullopt; };
    using kestrum::ui_kit::UIKitColorsForObjects;
    const struct
    {
        const char *name;
        std::optional<AnnotationColorMode> mode;
        bool active;
        annotation_editor::ServerColorLookup lookup;
        std::uint32_t expected;
    } cases[] = {
        {"occlusion", AnnotationColorMode::occlusion, false, knownLookup, 0xFFFF00},
        {"occlusion selected", AnnotationColorMode::occlusion, true, knownLookup, 0xFFFFFF},
        {"no mode", std::nullopt, false, nullptr, 0xFFFF00},
        {"object from palette", AnnotationColorMode::object, false, knownLookup, 0x123456},
        {"object palette without it", AnnotationColorMode::object, false, emptyLookup,
         colorHex(UIKitColorsForObjects::fromName(QStringLiteral("Lane")))},
        {"label without results", AnnotationColorMode::label, false, knownLookup,
         colorHex(UIKitColorsForObjects::fromName(std::nullopt))},
        {"tracking uid", AnnotationColorMode::trackingUid, false, knownLookup,
         colorHex(UIKitColorsForObjects::getRandomColorUsingHash(
             polyline.trackingUid().toString(QUuid::WithoutBraces)))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PolylineObject3d::Options options;
        options.colorMode = c.mode;
        options.serverColorLookup = c.lookup;
        PolylineObject3d object(makeFigure(polyline, std::nullopt, c.active),
                                polylineSettings(1, 0.5, true), false, options);
        EXPECT_EQ(materialColorHex(*object.edges().material), c.expected);
        EXPECT_EQ(materialColorHex(*object.walls().material), c.expected);
    }

    PolylineObject3d object(makeFigure(polyline), polylineSettings(), false);
    object.setServerColorLookup(knownLookup);
    object.changeColor(AnnotationColorMode::object);
    EXPECT_EQ(materialColorHex(*object.walls().material), 0x123456u);
}

TEST(PolylineObject3d, RaycastLineGivesSecondFirstAndTheHitNearestAlongTheRay)
{
    // Two edges crossing x = 0.1: the upper one (z 2) is nearer to a downward ray.
    const auto polyline =
        makePolyline({{-1, 0, 0}, {1, 0, 0}, {1, 0.1, 2}, {-1, 0.1, 2}}, {0, 1, 2, 3});
    PolylineObject3d object(makeFigure(polyline), polylineSettings(), true);
    object.updateMatrixWorld();
    const auto hit = object.raycastLine(downwardRay(0.1f, 0.05f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->second.uid(), polyline.points()[3].uid());
    EXPECT_EQ(hit->first.uid(), polyline.points()[2].uid());
    EXPECT_NEAR(hit->position.z(), 2, 1e-4);
    EXPECT_NEAR(hit->position.x(), 0.1, 1e-4);
    EXPECT_FALSE(object.raycastLine(downwardRay(5, 5)));
}

TEST(PolylineObject3d, RaycastAnyHitsHiddenWallsButNeverVertexDiscs)
{
    PolylineObject3d object(makeFigure(makePolyline({{0, 0, 0}, {4, 0, 0}}, {0, 1})),
                            polylineSettings(1, 0.5, false, false, false), true);
    object.updateMatrixWorld();
    EXPECT_FALSE(object.walls().visible);
    scene::Raycaster sideways({2, -5, 0.5f}, {0, 1, 0});
    sideways.lineThreshold = 0.3f;
    EXPECT_TRUE(object.raycastAny(sideways));
    // Ray through a disc centre only (far from the edge and above the wall).
    scene::Raycaster discOnly({0, -5, 5}, {0, 1, 0});
    discOnly.lineThreshold = 0.3f;
    EXPECT_FALSE(object.raycastAny(discOnly));

    ASSERT_FALSE(object.children().empty());
    EXPECT_EQ(PolylineObject3d::extractPolylineTrackingUidFromTapIntersection(object.edges()),
              object.trackingUid());
    EXPECT_FALSE(PolylineObject3d::extractPolylineTrackingUidFromTapIntersection(object));
}

TEST(PolylineObject3d, LongPolylinesIndexWithThirtyTwoBits)
{
    constexpr int count = 70'000;
    std::vector<Eigen::Vector3d> positions;
    std::vector<std::int64_t> connections;
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(i * 0.001, 0, 0);
        if (i > 0)
            connections.insert(connections.end(), {i - 1, i});
    }
    PolylineObject3d object(makeFigure(makePolyline(positions, connections)), polylineSettings(),
                            true);
    const auto *index = object.edges().geometry->index();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->type(), scene::AttributeType::UInt32);
    EXPECT_EQ(index->indexAt(index->count() - 1), static_cast<std::uint32_t>(count - 1));
    EXPECT_EQ(object.vertexDiscs()->count(), static_cast<std::size_t>(count));
}

TEST(PolylinePendingEdgeObject3d, RewritesItsTwoPositionsInPlace)
{
    auto object =
        annotation_editor::PolylinePendingEdgeObject3d::fromFigure({{0, 0, 0}, {1, 2, 3}});
    const auto version = object->positions().version();
    object->updatePositions({{1, 1, 1}, {4, 5, 6}});
    EXPECT_GT(object->positions().version(), version);
    EXPECT_EQ(object->positions().vec3(1), Eigen::Vector3f(4, 5, 6));
    EXPECT_EQ(object->children().size(), 1u);
}
