// The point-cloud visualizer without a GPU: program cache keys, sensor axes, shared label
// arrays, the vehicle's forward direction and calibration placement.

#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/lidar/utils/points_based_point_cloud_visualizer.h"
#include "annotation_editor/tests/lidar_point_cloud_test_support.h"
#include "scene/materials/shader_material.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace annotation_editor;
using namespace point_cloud_testing;

namespace {

VisualizationSettings visualizerSettingsWith(VisualizationModePtr mode,
                                             std::optional<QColor> override = {})
{
    VisualizationSettings settings;
    settings.visualizationMode = std::move(mode);
    settings.selectedFrameColorOverride = override;
    return settings;
}

std::array<float, 3> layerPointAt(const FramePointsLayer &layer, std::size_t index)
{
    const auto halves = std::as_const(*layer.pointArray()).as<std::uint16_t>();
    return {scene::halfToFloat(halves[index * 3]), scene::halfToFloat(halves[index * 3 + 1]),
            scene::halfToFloat(halves[index * 3 + 2])};
}

} // namespace

TEST(PointCloudVisualizer, ProgramCacheKeysFollowModeAndOverride)
{
    auto visualizer = PointsBasedPointCloudVisualizer::create();
    auto first = makePointsLayer("a", 0, {{1, 2, 3}});
    auto second = makePointsLayer("b", 1, {{1, 2, 3}});
    PointCloudObjectParams params;
    params.settings = visualizerSettingsWith(NeutralVisualizationMode::white());
    const auto objectA = visualizer->createObject3dForLayer(*first, params);
    const auto objectB = visualizer->createObject3dForLayer(*second, params);
    const auto &materialA = static_cast<const scene::ShaderMaterial &>(*objectA->material);
    const auto &materialB = static_cast<const scene::ShaderMaterial &>(*objectB->material);
    EXPECT_EQ(visualizer->programCacheKey(first->frameKey()), "30000");
    EXPECT_EQ(materialA.customProgramCacheKey, materialB.customProgramCacheKey);
    EXPECT_EQ(materialA.vertexShader, materialB.vertexShader) << "one shared program";

    const auto version = materialA.version();
    visualizer->changeColors(
        visualizerSettingsWith(NeutralVisualizationMode::white(), QColor::fromRgbF(1, 0, 1, 1)),
        *objectA, *first, std::nullopt);
    EXPECT_EQ(materialA.customProgramCacheKey, "31011");
    EXPECT_GT(materialA.version(), version);
    EXPECT_EQ(std::get<scene::Vec4>(materialA.uniforms.at("selectedFrameColorOverride")),
              scene::Vec4(1, 0, 1, 1));

    // The image projection key carries the layer's camera count (none here).
    const auto projection =
        visualizerSettingsWith(std::make_shared<ImageProjectionVisualizationMode>(
            ImageProjectionVisualizationMode::TexturesByLayerKey{}));
    visualizer->changeColors(projection, *objectA, *first, std::nullopt);
    visualizer->changeColors(projection, *objectB, *second, std::nullopt);
    EXPECT_EQ(materialA.customProgramCacheKey, "2-a-00000");
    EXPECT_EQ(materialB.customProgramCacheKey, "2-b-00000");
}

TEST(PointCloudVisualizer, SeyondFramesTurnTheirAxesOnce)
{
    auto visualizer = PointsBasedPointCloudVisualizer::create();
    auto seyond = makePointsLayer("Seyond/front", 0, {{1, 2, 3}, {-4, 0.5f, 0}});
    auto other = makePointsLayer("front/Seyond/", 1, {{1, 2, 3}});
    const auto object = visualizer->createObject3dForLayer(*seyond, {});
    (void)visualizer->createObject3dForLayer(*seyond, {});
    (void)visualizer->createObject3dForLayer(*other, {});
    EXPECT_EQ(layerPointAt(*seyond, 0), (std::array<float, 3>{3, -2, 1}));
    EXPECT_EQ(layerPointAt(*seyond, 1), (std::array<float, 3>{0, -0.5f, -4}));
    EXPECT_EQ(layerPointAt(*other, 0), (std::array<float, 3>{1, 2, 3}));
    const auto *position = object->geometry->attribute("position");
    EXPECT_EQ(position->type(), scene::AttributeType::HalfFloat);
    EXPECT_EQ(position->vec3(0), scene::Vec3(3, -2, 1));
}

TEST(PointCloudVisualizer, PointAttributesTakeEightBytesAndShareTheLabelArrays)
{
    auto visualizer = PointsBasedPointCloudVisualizer::create();
    auto layer = makePointsLayer("a", 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    auto labels = makeSegmentation({1, 2, 3}, {7, 8, 9});
    PointCloudObjectParams params;
    params.segmentation = &labels;
    params.isPointVisible = [](std::size_t i) { return i != 1; };
    const auto object = visualizer->createObject3dForLayer(*layer, params);
    const auto &geometry = *object->geometry;
    std::size_t perPoint = 0;
    for (const char *name : {"position", "customParam", "attrExtraInfo"})
        perPoint += geometry.attribute(name)->byteSize() / 3;
    EXPECT_EQ(perPoint, 8u);
    EXPECT_EQ(bitsOf(*object), "010");

    auto *category = geometry.attribute("category");
    auto *instanceId = geometry.attribute("instanceId");
    ASSERT_TRUE(category && instanceId);
    EXPECT_EQ(category->bytes().data(),
              reinterpret_cast<const std::byte *>(labels.labels().array->data()));
    EXPECT_EQ(instanceId->type(), scene::AttributeType::UInt16);
    EXPECT_EQ(instanceId->component(2, 0), 9.0f);

    // New data swaps the arrays into the same attributes and raises their versions.
    const auto layout = object->geometry->layoutVersion();
    const auto version = category->version();
    auto edited = makeSegmentation({4, 4, 4}, {1, 1, 1});
    PointsBasedPointCloudVisualizer::setCategoriesAndInstanceIds(*object, edited);
    EXPECT_EQ(object->geometry->layoutVersion(), layout);
    EXPECT_GT(category->version(), version);
    EXPECT_EQ(category->bytes().data(),
              reinterpret_cast<const std::byte *>(edited.labels().array->data()));
}

TEST(PointCloudVisualizer, ForwardDirectionLiesInTheGroundPlane)
{
    const auto yaw = [](double degrees) {
        return Eigen::Quaterniond(
            Eigen::AngleAxisd(degrees * M_PI / 180, Eigen::Vector3d::UnitZ()));
    };
    const auto pitchUp = Eigen::Quaterniond(Eigen::AngleAxisd(-M_PI / 2, Eigen::Vector3d::UnitY()));
    struct Case
    {
        const char *name;
        Eigen::Quaterniond heading;
        float x, y;
    };
    const Case cases[] = {
        {"identity", Eigen::Quaterniond::Identity(), 1, 0},
        {"yaw 90", yaw(90), 0, 1},
        {"yaw 180", yaw(180), -1, 0},
        {"pointing straight up", pitchUp, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto forward = PointsBasedPointCloudVisualizer::egoForwardXY(c.heading);
        EXPECT_NEAR(forward[0], c.x, 1e-6);
        EXPECT_NEAR(forward[1], c.y, 1e-6);
    }
}

TEST(PointCloudVisualizer, CalibrationDeltaMovesTheObjectFromTheSensor)
{
    auto layer = makePointsLayer("a", 0, {{1, 0, 0}}, Eigen::Vector3d(10, 20, 30));
    scene::Points object(nullptr, nullptr);
    PointsBasedPointCloudVisualizer::applyCalibrationDelta(std::nullopt, std::nullopt,
                                                           layer->sensor(), object);
    EXPECT_EQ(object.position(), scene::Vec3(10, 20, 30));
    EXPECT_TRUE(object.quaternion().isApprox(scene::Quat::Identity()));

    LidarToLidarFrameCalibrationParams initial;
    initial.positionDelta = {1, 0, 0};
    LidarToLidarFrameCalibrationParams current;
    current.positionDelta = {1, 2, 0};
    current.rotation = Eigen::Quaterniond(Eigen::AngleAxisd(M_PI / 2, Eigen::Vector3d::UnitZ()));
    PointsBasedPointCloudVisualizer::applyCalibrationDelta(current, initial, layer->sensor(),
                                                           object);
    EXPECT_TRUE(object.position().isApprox(scene::Vec3(10, 22, 30)));
    EXPECT_TRUE(object.quaternion().isApprox(current.rotation.cast<float>()));
}

TEST(PointCloudVisualizer, UniformsStartFromTheirSources)
{
    auto visualizer = PointsBasedPointCloudVisualizer::create();
    auto layer = makePointsLayer("a", 4, {{1, 0, 0}});
    PointCloudObjectParams params;
    params.distanceFromEgoRulerState.showPointsOutside = false;
    params.selectedFrame = kestrum::common::LidarFrameKey{"b", 2};
    auto object = visualizer->createObject3dForLayer(*layer, params);
    const auto &uniforms = object->material->uniforms;
    EXPECT_EQ(std::get<float>(uniforms.at("distanceFromEgo_distanceSq")), 62500.0f)
        << "250 without an enabled barrier";
    EXPECT_EQ(std::get<float>(uniforms.at("highlightCategory")), -1.0f);
    EXPECT_EQ(std::get<float>(uniforms.at("highlightInstanceId")), -1.0f);
    EXPECT_EQ(std::get<float>(uniforms.at("frameIndexInSequence")), 4.0f);
    EXPECT_EQ(std::get<float>(uniforms.at("selectedFrameIndexInSequence")), 2.0f);
    EXPECT_EQ(std::get<float>(uniforms.at("focusCategory")), -1.0f);
    EXPECT_EQ(std::get<scene::Vec4>(uniforms.at("angularHideWedge")).w(), 0.0f);
    EXPECT_EQ(object->position(), scene::Vec3(0, 0, 0));
}

TEST(PointCloudPerfDebug, BuildsMessagesOnlyWhileTracing)
{
    int built = 0;
    const auto message = [&built] {
        ++built;
        return QStringLiteral("m");
    };
    PointCloudPerfDebug::setEnabled(false);
    PointCloudPerfDebug::log(message);
    EXPECT_EQ(built, 0);
    PointCloudPerfDebug::setEnabled(true);
    PointCloudPerfDebug::log(message);
    PointCloudPerfDebug::setEnabled(false);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\[pc-perf\] \d\d:\d\d:\d\d\.\d\d\d done$)"))
                    .match(PointCloudPerfDebug::line(QStringLiteral("done")))
                    .hasMatch());
}
