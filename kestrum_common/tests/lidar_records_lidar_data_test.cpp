#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_info_list.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "testing/task_runner.h"

#include <QPromise>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

using namespace kestrum;
using namespace kestrum::common;
using Json = nlohmann::ordered_json;
namespace serializer = lidar_data_serializer;

namespace {

Json imageJson()
{
    return Json::parse(R"({"image_url":"cam/front.jpg","fx":1000,"fy":"1000.5","cx":640,"cy":360,
        "k1":0,"k2":0,"p1":0,"p2":0,"k3":0,"k4":0,
        "position":{"x":0,"y":1,"z":0},"heading":{"x":0,"y":0,"z":0,"w":1}})");
}

std::shared_ptr<binary::KestrumBinary>
fixture(const Json &metadata,
        binary::KestrumBinaryType type = binary::KestrumBinaryType::float16LikeArray)
{
    auto points = binary::TypedArray::create(type, 6);
    return binary::KestrumBinary::create(points, metadata);
}

} // namespace

TEST(LidarRecordsTimestamp, UnitsByIntegerDigits)
{
    struct Case
    {
        Json value;
        double seconds;
    };
    const Case cases[] = {
        {Json(1700000000), 1700000000.0},
        {Json(1700000000123LL), 1700000000.123},
        {Json(1700000000123.5), 1700000000.1235},
        {Json(1700000000123456LL), 1700000000.123456},
        {Json(1700000000123456789LL), 1700000000.123456789},
        {Json(17000000001234LL), 17000000001234.0},         // 14 digits: seconds
        {Json(170000000012345678LL), 170000000012345678.0}, // 18 digits: seconds
        {Json(0), 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_DOUBLE_EQ(serializer::convertTimestampToSeconds(c.value), c.seconds);
    }
    EXPECT_THROW((void)serializer::convertTimestampToSeconds(Json("123")), FormatException);
    EXPECT_THROW((void)serializer::timeFromSeconds(1e20), RangeError);
    EXPECT_EQ(serializer::timeFromSeconds(0).toMSecsSinceEpoch(), 0);
}

TEST(LidarRecordsImages, ParsesIdsModelsAndTimestamps)
{
    Json image = imageJson();
    const auto indexed = serializer::parseImageJson(image, 2, 7);
    EXPECT_EQ(toString(indexed.sensorId), QStringLiteral("Camera 2"));
    EXPECT_EQ(strUid(indexed.sensorId), QStringLiteral("2"));
    EXPECT_EQ(indexed.fy, 1000.5);
    EXPECT_EQ(indexed.model, CameraModel::pinhole);
    EXPECT_FALSE(indexed.timestamp.has_value());
    EXPECT_EQ(indexed.frameIndex, 7);
    EXPECT_TRUE(indexed.imageUrl.endsWith(QStringLiteral("3d_demo/cam/front.jpg")));
    EXPECT_EQ(indexed.fileName(), QStringLiteral("front.jpg"));

    image["sensor_id"] = "CAM_FRONT";
    image["model"] = "DoubleSphere";
    image["timestamp"] = 0;
    const auto coded = serializer::parseImageJson(image, 0, 0);
    EXPECT_EQ(strUid(coded.sensorId), QStringLiteral("CAM_FRONT"));
    EXPECT_EQ(coded.model, CameraModel::pinhole);
    EXPECT_FALSE(coded.timestamp.has_value());
    image["model"] = "doublesphere";
    image["xi"] = "0.5";
    EXPECT_EQ(serializer::parseImageJson(image, 0, 0).model, CameraModel::doubleSphere);
    EXPECT_EQ(serializer::parseImageJson(image, 0, 0).xi, 0.5);

    struct Bad
    {
        const char *key;
        Json value;
    };
    const Bad bad[] = {{"fx", nullptr},  {"fx", "abc"},   {"fx", true},
                       {"sensor_id", 3}, {"xi", nullptr}, {"position", 1}};
    for (const auto &b : bad) {
        SCOPED_TRACE(b.key);
        Json broken = imageJson();
        broken[b.key] = b.value;
        EXPECT_ANY_THROW((void)serializer::parseImageJson(broken, 0, 0));
    }
}

TEST(LidarRecordsKlp, ReadsAFixtureContainer)
{
    Json meta = Json::parse(R"({"device_position":{"x":1.0,"y":2.0,"z":0.5},
        "device_heading":{"x":0.0,"y":0.0,"z":0.0,"w":2.0},"timestamp":1700000000123})");
    meta["images"] = Json::array({imageJson(), imageJson()});
    const auto file = fixture(meta);
    const LidarData data = testing_support::runTask(serializer::fromKlp(*file, nullptr, 4));
    EXPECT_EQ(data.sensor.position, Eigen::Vector3d(1, 2, 0.5));
    EXPECT_EQ(data.sensor.heading.w(), 1.0); // normalised
    EXPECT_EQ(data.sensor.positionWithCalibrationDelta, Eigen::Vector3d(1, 2, 0.5));
    ASSERT_EQ(data.cameraImages.size(), 2u);
    EXPECT_EQ(strUid(data.cameraImages[1].sensorId), QStringLiteral("1"));
    EXPECT_EQ(data.timestamp.toMSecsSinceEpoch(), 1700000000123);
    EXPECT_EQ(data.points->length(), 6);

    const LidarData again =
        testing_support::runTask(serializer::fromKlp(*fixture(meta), nullptr, 4));
    EXPECT_NE(data, again); // separate point arrays

    Json integers = meta;
    integers["device_position"] = Json::parse(R"({"x":0,"y":0,"z":0})");
    EXPECT_THROW(testing_support::runTask(serializer::fromKlp(*fixture(integers), nullptr, 0)),
                 TypeError);
    Json noTime = meta;
    noTime.erase("timestamp");
    EXPECT_THROW(testing_support::runTask(serializer::fromKlp(*fixture(noTime), nullptr, 0)),
                 FormatException);
    EXPECT_THROW(testing_support::runTask(serializer::fromKlp(
                     *fixture(meta, binary::KestrumBinaryType::uint8Array), nullptr, 0)),
                 TypeError);
}

// The read waits for a container whose metadata and points arrive later, and the container
// itself may be gone by then.
TEST(LidarRecordsKlp, WaitsForALateContainer)
{
    QPromise<binary::KestrumBinary::Metadata> metadata;
    QPromise<binary::KestrumBinary::Array> points;
    auto file = std::make_unique<binary::KestrumBinary>(points.future(), metadata.future(), 0);
    auto task = serializer::fromKlp(*file, nullptr, 2);
    file.reset();
    metadata.start();
    points.start();
    const auto ready = fixture(Json::parse(R"({"timestamp":1700000000})"));
    const auto readyMeta = ready->metadata().result();
    const auto readyPoints = ready->byteArray().result();
    QTimer::singleShot(10, [&] {
        metadata.addResult(readyMeta);
        metadata.finish();
    });
    QTimer::singleShot(30, [&] {
        points.addResult(readyPoints);
        points.finish();
    });
    const LidarData data = testing_support::runTask(std::move(task));
    EXPECT_EQ(data.timestamp.toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(data.points, readyPoints);
}

TEST(LidarRecordsKlp, CalibrationMovesSensorAndImagesRigidly)
{
    Json meta = Json::parse(R"({"timestamp":0})");
    meta["images"] = Json::array({imageJson()});
    api::LidarCalibrationData delta;
    delta.dx = 1;
    delta.qz = std::sin(std::numbers::pi / 4);
    delta.qw = std::cos(std::numbers::pi / 4);
    const LidarData data = testing_support::runTask(serializer::fromKlp(*fixture(meta), &delta, 0));
    EXPECT_TRUE(data.sensor.positionWithCalibrationDelta.isApprox(Eigen::Vector3d(1, 0, 0), 1e-6));
    EXPECT_LT(data.cameraImages[0].position.norm(), 1e-6);
    EXPECT_NEAR(data.cameraImages[0].heading.z(), std::sin(std::numbers::pi / 4), 1e-6);
    EXPECT_EQ(data.timestamp.toMSecsSinceEpoch(), 0);

    api::LidarCalibrationData identity;
    identity.qw = 1;
    const LidarData same =
        testing_support::runTask(serializer::fromKlp(*fixture(meta), &identity, 0));
    EXPECT_EQ(same.cameraImages[0].position, Eigen::Vector3d(0, 1, 0));
}

TEST(LidarRecordsSequence, FramesSortByTime)
{
    std::vector<LidarFrame> frames;
    for (int t : {3, 1, 2}) {
        LidarFrame frame;
        frame.index = t;
        frame.frameKey = LidarFrameKey{QString::number(t), t};
        frame.data.timestamp = QDateTime::fromMSecsSinceEpoch(t * 1000);
        frames.push_back(frame);
    }
    const LidarSequence sequence(frames);
    const auto order = sequence.framesOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].index, 1);
    EXPECT_EQ(order[2].index, 3);
}

TEST(LidarRecordsSequence, CopyKeepsRangeSensorDataAndLoadSpec)
{
    std::vector<LidarFrame> frames;
    for (int t : {2, 1}) {
        LidarFrame frame = LidarFrame::withKey(LidarFrameKey{QString::number(t), t});
        frame.data.timestamp = QDateTime::fromMSecsSinceEpoch(t * 1000);
        frames.push_back(frame);
    }
    LidarSequence::SensorDataByIndex poses;
    poses[7] = LidarFrameSensorData{LidarFrameKey{QStringLiteral("7"), 7}, LidarSensor()};
    FrameLoadSpec spec;
    spec.frameRanges.append(FrameRangeSpec{0, 9, 3});
    const LidarSequence sequence({}, IndicesInclusiveRange{0, 9}, poses, spec);
    EXPECT_TRUE(sequence.frames().empty());
    const LidarSequence loaded = sequence.copyWith(frames);
    EXPECT_EQ(loaded.indicesRangeInSequence(), (IndicesInclusiveRange{0, 9}));
    EXPECT_EQ(loaded.allFramesSensorData(), poses);
    EXPECT_EQ(loaded.frameLoadSpec(), spec);
    ASSERT_EQ(loaded.frames().size(), 2u);
    EXPECT_EQ(loaded.frames()[0].frameKey.index, 1);
    EXPECT_NE(loaded, sequence);
    EXPECT_EQ(loaded, sequence.copyWith(frames));

    LidarFrame calibrated = frames[0];
    calibrated.cameraCalibrationData = api::JsonObject(Json::parse(R"({"front":{"dx":1}})"));
    EXPECT_NE(calibrated, frames[0]);
}

TEST(LidarRecordsSequence, InfoListStoresFramesBySequenceIndex)
{
    LidarFrameInfoList list(IndicesInclusiveRange{10, 12}, std::nullopt);
    LidarFrame a;
    a.frameKey = LidarFrameKey{QStringLiteral("a"), 11};
    LidarFrame b = a;
    b.frameKey.key = QStringLiteral("b");
    addAll(list, {a, b});
    EXPECT_EQ(list.getAtFrameIndex(11)->frameKey.key, QStringLiteral("b"));
    EXPECT_FALSE(list.getAtFrameIndex(10).has_value());
    LidarFrame outside;
    outside.frameKey.index = 13;
    EXPECT_THROW(addAll(list, {outside}), std::out_of_range);
}
