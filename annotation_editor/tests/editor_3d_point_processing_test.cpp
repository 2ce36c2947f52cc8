// Selecting the points of a frame inside the chunk box, in the worker service, through the
// message forms and through the front object's pool.

#include "annotation_editor/editor_3d/workers/asynchronous_points_processor.h"
#include "annotation_editor/editor_3d/workers/point_processor_marshallers.h"

#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/box3.h"

#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace annotation_editor;
using kestrum::binary::HalfFloatUtils;

namespace {

constexpr std::uint16_t kChunkTestHalfNaN = 0x7E00;
constexpr std::uint16_t kChunkTestHalfInfinity = 0x7C00;

std::vector<std::uint16_t> chunkTestHalfCodes(const std::vector<std::array<double, 3>> &points)
{
    std::vector<std::uint16_t> codes;
    for (const auto &point : points)
        for (const double value : point)
            codes.push_back(HalfFloatUtils::toHalfFloat(value));
    return codes;
}

std::vector<std::int64_t> chunkTestIndices(const std::vector<std::uint16_t> &codes,
                                           const WorldVector &sensor, const WorldVector &min,
                                           const WorldVector &max)
{
    PointProcessorDataServiceRequest request;
    request.points = HalfFloatCodes(codes);
    request.sensorPosition = sensor;
    request.chunkMin = min;
    request.chunkMax = max;
    const auto results = AsyncPointProcessorService().processPoints(request);
    EXPECT_EQ(results.size(), 1u);
    return results.empty()
               ? std::vector<std::int64_t>{}
               : std::get<PointsInsideChunkProcessorResult>(results.front()).pointIndices;
}

std::shared_ptr<const kestrum::binary::TypedArray>
chunkTestPositions(const std::vector<std::uint16_t> &codes)
{
    auto array = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, static_cast<qint64>(codes.size()));
    std::copy(codes.begin(), codes.end(), array->as<std::uint16_t>().begin());
    return array;
}

} // namespace

TEST(PointsInsideChunk, BoundsAreInclusiveOnFacesEdgesAndCorners)
{
    // Box [0, 2] x [0, 2] x [0, 2] around a sensor at (10, 20, 30): sensor-relative values.
    const WorldVector sensor{10, 20, 30};
    const WorldVector min{10, 20, 30};
    const WorldVector max{12, 22, 32};
    struct Case
    {
        const char *name;
        std::array<double, 3> relative;
        bool inside;
    };
    const Case cases[] = {
        {"centre", {1, 1, 1}, true},
        {"min face", {0, 1, 1}, true},
        {"max face", {1, 2, 1}, true},
        {"edge", {0, 0, 1}, true},
        {"min corner", {0, 0, 0}, true},
        {"max corner", {2, 2, 2}, true},
        {"just below x", {-0.001, 1, 1}, false},
        {"just above z", {1, 1, 2.002}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto indices = chunkTestIndices(chunkTestHalfCodes({c.relative}), sensor, min, max);
        EXPECT_EQ(indices.size(), c.inside ? 1u : 0u);
    }
}

TEST(PointsInsideChunk, NonFinitePointsAreSkippedAndLaterPointsKeepTheirIndices)
{
    std::vector<std::uint16_t> codes =
        chunkTestHalfCodes({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    codes[3] = kChunkTestHalfNaN;      // point 1, x
    codes[8] = kChunkTestHalfInfinity; // point 2, z
    EXPECT_EQ(chunkTestIndices(codes, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}),
              (std::vector<std::int64_t>{0, 3}));
}

TEST(PointsInsideChunk, TrailingCodesOfAnIncompletePointAreIgnored)
{
    for (const std::size_t extra : {1u, 2u}) {
        SCOPED_TRACE(extra);
        std::vector<std::uint16_t> codes = chunkTestHalfCodes({{1, 1, 1}, {1, 1, 1}});
        codes.resize(codes.size() + extra, HalfFloatUtils::toHalfFloat(1));
        // Exactly sized storage: reading a third point would leave the buffer.
        codes.shrink_to_fit();
        EXPECT_EQ(chunkTestIndices(codes, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}),
                  (std::vector<std::int64_t>{0, 1}));
    }
}

TEST(PointsInsideChunk, EmptyFramesAndMissingCorners)
{
    EXPECT_TRUE(chunkTestIndices({}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}).empty());

    // Without both corners nothing is selected, whatever an earlier request asked.
    AsyncPointProcessorService service;
    PointProcessorDataServiceRequest request;
    request.points = HalfFloatCodes(chunkTestHalfCodes({{1, 1, 1}}));
    request.chunkMin = WorldVector{0, 0, 0};
    request.chunkMax = WorldVector{2, 2, 2};
    ASSERT_EQ(service.processPoints(request).size(), 1u);
    request.chunkMax.reset();
    EXPECT_TRUE(service.processPoints(request).empty());
}

TEST(PointProcessorMessages, RequestsAndResultsSurviveTheirMessageForms)
{
    PointProcessorDataServiceRequest request;
    request.points = HalfFloatCodes(chunkTestHalfCodes({{1, 2, 3}}));
    request.sensorPosition = {0.5, -1.5, 2.25};
    request.chunkMin = WorldVector{-1, -2, -3};
    const QVariant message = PointProcessorDataServiceRequestMarshaller::marshal(request);
    const QVariantMap map = message.toMap();
    EXPECT_TRUE(map.value("chunkMaxX").isNull());
    EXPECT_EQ(map.value("chunkMinY").toDouble(), -2);

    const auto read = PointProcessorDataServiceRequestMarshaller::unmarshal(message);
    EXPECT_EQ(read.sensorPosition, request.sensorPosition);
    EXPECT_EQ(read.chunkMin, request.chunkMin);
    EXPECT_FALSE(read.chunkMax);
    EXPECT_TRUE(std::ranges::equal(read.points.codes(), request.points.codes()));

    // Points may also arrive as a plain list of integers.
    QVariantMap listed = map;
    listed.insert("points", QVariantList{15360, 16384, 16896});
    const auto fromList = PointProcessorDataServiceRequestMarshaller::unmarshal(listed);
    EXPECT_EQ(
        std::vector<std::uint16_t>(fromList.points.codes().begin(), fromList.points.codes().end()),
        (std::vector<std::uint16_t>{15360, 16384, 16896}));

    const std::vector<PointsProcessorResult> results{PointsInsideChunkProcessorResult{{0, 4, 9}}};
    EXPECT_EQ(PointsProcessorResultsMarshaller::unmarshal(
                  PointsProcessorResultsMarshaller::marshal(results)),
              results);
}

TEST(PointProcessorMessages, MalformedMessagesFailWithClearErrors)
{
    PointProcessorDataServiceRequest request;
    request.chunkMin = WorldVector{0, 0, 0};
    request.chunkMax = WorldVector{1, 1, 1};
    const QVariantMap good = PointProcessorDataServiceRequestMarshaller::marshal(request).toMap();
    struct Case
    {
        const char *name;
        QString key;
        QVariant value;
    };
    const Case cases[] = {
        {"sensor x as text", "sX", QString("1")},
        {"sensor y missing", "sY", QVariant()},
        {"corner y not a double", "chunkMaxY", 3},
        {"points not a list", "points", QString("codes")},
        {"points holding text", "points", QVariantList{1, QString("x")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap broken = good;
        if (c.value.isValid())
            broken.insert(c.key, c.value);
        else
            broken.remove(c.key);
        EXPECT_THROW((void)PointProcessorDataServiceRequestMarshaller::unmarshal(broken),
                     WorkerMessageError);
    }
    EXPECT_THROW((void)PointProcessorDataServiceRequestMarshaller::unmarshal(QVariantList{}),
                 WorkerMessageError);

    QVariantMap otherType;
    otherType.insert("type", "PointsOutsideChunkProcessorResult");
    otherType.insert("point_indices", QVariantList{});
    try {
        (void)PointsProcessorResultsMarshaller::unmarshal(QVariantList{otherType});
        ADD_FAILURE() << "an unknown result type was read";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Unknown PointsProcessorResult type");
    }
}

TEST(AsynchronousPointsProcessor, SelectsTheChunkPointsInAWorker)
{
    AsynchronousPointsProcessor processor;
    const auto positions =
        chunkTestPositions(chunkTestHalfCodes({{0, 0, 0}, {5, 5, 5}, {1, 1, 1}}));
    kestrum::common::Box3 box;
    box.min = {100, 100, 100};
    box.max = {101.5, 101.5, 101.5};
    const auto results = testing_support::runTask(
        processor.processPoints(box, positions, WorldVector{100, 100, 100}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<PointsInsideChunkProcessorResult>(results.front()).pointIndices,
              (std::vector<std::int64_t>{0, 2}));
}

TEST(AsynchronousPointsProcessor, AStartErrorFailsEveryRequest)
{
    AsynchronousPointsProcessor processor([]() -> std::unique_ptr<AsyncPointProcessorService> {
        throw std::runtime_error("threads are not available");
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)testing_support::runTask(
                processor.processPoints({}, chunkTestPositions({}), WorldVector{0, 0, 0}));
            ADD_FAILURE() << "a request of a pool that failed to start succeeded";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "threads are not available");
        }
    }
}

TEST(AsynchronousPointsProcessor, DisposingDuringStartUpWaitsForItThenRefuses)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto made = std::make_shared<std::atomic<int>>(0);
    AsynchronousPointsProcessor processor([release, made] {
        while (!release->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++*made;
        return std::make_unique<AsyncPointProcessorService>();
    });
    auto pending = processor.processPoints({}, chunkTestPositions({}), WorldVector{0, 0, 0});
    processor.dispose();
    testing_support::processEvents();
    EXPECT_FALSE(processor.started().isFinished());
    release->store(true);
    // The request either ran before the stop or was dropped by it; it is answered either way.
    try {
        (void)testing_support::runTask(std::move(pending));
    } catch (const WorkerPoolError &) {
    }
    EXPECT_EQ(made->load(), 1);
    EXPECT_THROW((void)testing_support::runTask(
                     processor.processPoints({}, chunkTestPositions({}), WorldVector{0, 0, 0})),
                 WorkerPoolError);
}
