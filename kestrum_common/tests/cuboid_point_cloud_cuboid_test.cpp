#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

using namespace kestrum::common;
using namespace kestrum::common::pointcloud;
using Json = nlohmann::ordered_json;

namespace {

SceneQuaternion yawQuaternion(double yaw)
{
    return SceneQuaternion(std::cos(yaw / 2), 0, 0, std::sin(yaw / 2));
}

Json worldJson()
{
    return Json::parse(R"({"object_id":"0b7f1d2e-3c4a-4b5d-8e6f-7a8b9c0d1e2f","label":"car",
        "position":{"px":1.5,"py":2,"pz":3},"dimensions":{"dx":4,"dy":2,"dz":1.5},
        "rotation":{"qx":0,"qy":0,"qz":0,"qw":1}})");
}

} // namespace

TEST(CuboidPose, WorldCentreFollowsSensorPoseAndBack)
{
    PointCloudCuboid::Fields f;
    f.px = 1;
    f.dx = f.dy = f.dz = 1;
    f.sensorWorldHeading = yawQuaternion(std::numbers::pi / 2);
    f.sensorWorldPosition = SceneVector3(10, 0, 0);
    const PointCloudCuboid cuboid(f);
    EXPECT_NEAR(cuboid.worldPx(), 10, 1e-5);
    EXPECT_NEAR(cuboid.worldPy(), 1, 1e-5);
    EXPECT_NEAR(cuboid.worldPz(), 0, 1e-5);
    EXPECT_NEAR(cuboid.worldForwardVector().y(), 1, 1e-6);

    PointCloudCuboid::Fields w = f;
    w.px = 10;
    w.py = 1;
    w.qx = cuboid.worldQx();
    w.qy = cuboid.worldQy();
    w.qz = cuboid.worldQz();
    w.qw = cuboid.worldQw();
    const auto back = PointCloudCuboid::fromWorldSpacePositionAndRotation(w);
    EXPECT_NEAR(back.frameBasedPx(), 1, 1e-6);
    EXPECT_NEAR(back.frameBasedPy(), 0, 1e-6);
    EXPECT_NEAR(back.frameBasedQw(), 1, 1e-9);
}

TEST(CuboidJson, IntegerObjectIdGivesAFixedUuid)
{
    Json json = worldJson();
    json["object_id"] = 17;
    const auto a = PointCloudCuboid::fromJson(json);
    const auto b = PointCloudCuboid::fromJson(json);
    EXPECT_EQ(a.trackingUid(), b.trackingUid());
    EXPECT_EQ(a.trackingUid().version(), QUuid::Random);
    // Golden value: stored annotations refer to tracks by this derived UUID.
    EXPECT_EQ(uuid_parser::toText(a.trackingUid()), "af67e953-191d-4d34-96e1-87c3c84c32cd");
}

TEST(CuboidJson, RoundTripKeepsOffsetFaceAndWritesPeerSpelling)
{
    Json json = worldJson();
    json["offset_face"] = true;
    json["uid"] = "11111111-2222-4333-8444-555555555555";
    const auto cuboid = PointCloudCuboid::fromJson(json);
    EXPECT_TRUE(cuboid.offsetFace());
    const Json written = cuboid.toJson();
    EXPECT_EQ(written["coordinate_system"], "world");
    EXPECT_TRUE(written["offsetFace"].get<bool>());
    EXPECT_FALSE(written.contains("offset_face"));
    EXPECT_FALSE(written.contains("uid"));
    const auto reread = PointCloudCuboid::fromJson(written);
    EXPECT_TRUE(reread.offsetFace());
    EXPECT_FALSE(reread.resultUid().has_value());
    EXPECT_EQ(reread, cuboid);
}

TEST(CuboidJson, FrameCuboidNeedsSensorPoseAndKeepsExactCentre)
{
    Json json = worldJson();
    json["coordinate_system"] = "frame";
    json["position"]["px"] = 0.1;
    EXPECT_THROW(PointCloudCuboid::fromJson(json), std::invalid_argument);
    const auto cuboid =
        PointCloudCuboid::fromJson(json, SceneQuaternion::Identity(), SceneVector3(1, 0, 0));
    EXPECT_EQ(cuboid.frameBasedPx(), 0.1);
    EXPECT_EQ(cuboid.toJson()["coordinate_system"], "frame");
    EXPECT_EQ(cuboid.toJson()["position"]["px"].get<double>(), 0.1);

    json["coordinate_system"] = "lidar";
    const auto world = PointCloudCuboid::fromJson(json);
    EXPECT_EQ(world.frameBasedPx(), double(0.1f));
}

TEST(CuboidJson, BadValuesFail)
{
    struct Case
    {
        const char *name;
        Json patch;
    };
    const Case cases[] = {
        {"px true", Json::parse(R"({"position":{"px":true,"py":0,"pz":0}})")},
        {"px text", Json::parse(R"({"position":{"px":"abc","py":0,"pz":0}})")},
        {"no dimensions", Json::parse(R"({"dimensions":null})")},
        {"fractional id", Json::parse(R"({"object_id":1.5})")},
        {"bad uuid", Json::parse(R"({"object_id":"nope"})")},
        {"flag text", Json::parse(R"({"unique_size":"yes"})")},
        {"label number", Json::parse(R"({"label":3})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json json = worldJson();
        json.update(c.patch);
        EXPECT_ANY_THROW(PointCloudCuboid::fromJson(json));
    }
    Json text = worldJson();
    text["position"]["px"] = "1.5";
    EXPECT_DOUBLE_EQ(PointCloudCuboid::fromJson(text).frameBasedPx(), 1.5);
}

TEST(CuboidMetrics, DiagonalAngleCornersAndEquality)
{
    PointCloudCuboid::Fields f;
    f.dx = 4;
    f.dy = 2;
    f.dz = 1.5;
    f.px = 1;
    const PointCloudCuboid a(f);
    EXPECT_DOUBLE_EQ(a.biggestDiagonal(), std::sqrt(20.0));
    f.dx = 1;
    f.dy = 3;
    f.dz = 2;
    EXPECT_DOUBLE_EQ(PointCloudCuboid(f).biggestDiagonal(), std::sqrt(13.0));

    PointCloudCuboid::Fields neg = f;
    neg.qw = -1;
    EXPECT_NEAR(PointCloudCuboid(f).quaternionAngleDiff(PointCloudCuboid(neg)), 0, 1e-12);
    EXPECT_NEAR(a.quaternionAngleDiff(a), 0, 1e-12);

    std::vector<SceneVector3> corners;
    a.forEachPoint([&](const SceneVector3 &p) { corners.push_back(p); });
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_EQ(corners.front(), a.getPoint(true, true, true));
    EXPECT_EQ(corners.back(), a.getPoint(false, false, false));
    EXPECT_FLOAT_EQ(corners.front().x(), 3);

    PointCloudCuboid::Fields other = f;
    other.resultUid = QUuid::createUuid();
    other.sensorWorldPosition = SceneVector3(5, 5, 5);
    EXPECT_EQ(PointCloudCuboid(f), PointCloudCuboid(other));
    EXPECT_EQ(qHash(PointCloudCuboid(f)), qHash(PointCloudCuboid(other)));
    other.uniqueSize = true;
    EXPECT_NE(PointCloudCuboid(f), PointCloudCuboid(other));
}

TEST(CuboidCopies, CopyWithCanClearResultUid)
{
    PointCloudCuboid::Fields f;
    f.resultUid = QUuid::createUuid();
    f.label = QStringLiteral("car");
    const PointCloudCuboid a(f);
    PointCloudCuboid::CopyArgs args;
    args.resultUid = std::optional<QUuid>();
    args.dx = 3;
    const auto b = a.copyWith(args);
    EXPECT_FALSE(b.resultUid().has_value());
    EXPECT_EQ(b.label(), f.label);
    EXPECT_EQ(b.dx(), 3);

    PointCloudCuboid::WorldCopyArgs world;
    world.position = SceneVector3(2, 0, 0);
    EXPECT_FLOAT_EQ(a.copyWithNewWorldBasedParams(world).frameBasedPx(), 2);
}
