#include "halvane/datasets/sequence_url/dataset_sequence_param_readers.h"

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::sequence_param_readers;
using P = DatasetSequenceQueryParam;

namespace {

DatasetSequenceQueryParams fromQuery(std::initializer_list<QPair<QString, QString>> query)
{
    return *DatasetSequenceQueryParamsExtension::fromUriQueryParameters(UriQueryParameters(query));
}

} // namespace

TEST(SequenceParamReaders, CameraNeedsAllThreeKeys)
{
    EXPECT_EQ(
        parseCameraPositionFromQueryParams(fromQuery({{"x", "1.5"}, {"y", "2"}, {"z", "abc"}})),
        (std::array<double, 3>{1.5, 2, 0}));
    EXPECT_EQ(parseCameraPositionFromQueryParams(fromQuery({{"x", "1.5"}, {"y", "2"}})),
              std::nullopt);
    EXPECT_EQ(parseCameraRotationFromQueryParams(
                  fromQuery({{"pitch", "1"}, {"roll", "3"}, {"yaw", "2"}})),
              (std::array<double, 3>{1, 2, 3}));
}

TEST(SequenceParamReaders, SwitchesAndTheirCaseRules)
{
    struct Case
    {
        const char *key;
        const char *value;
        bool cuboids;
        bool lockedFrameCamera;
        bool pointsOutsideChunk;
    };
    const Case cases[] = {
        {"cuboids", "FALSE", false, false, false},
        {"cuboids", "no", true, false, false},
        {"unlock_frame_camera", "false", true, true, false},
        {"unlock_frame_camera", "False", true, false, false},
        {"show_point_outside_chunk", "TRUE", true, false, true},
        {"show_point_outside_chunk", "yes", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const auto params = fromQuery({{c.key, c.value}});
        EXPECT_EQ(parseCuboidVisibilityFromQueryParams(params), c.cuboids);
        EXPECT_EQ(parseLockFrameCameraFromQueryParams(params), c.lockedFrameCamera);
        EXPECT_EQ(parseShowPointOutsideChunkFromQueryParams(params), c.pointsOutsideChunk);
    }
    const auto empty = fromQuery({});
    EXPECT_TRUE(parseCuboidVisibilityFromQueryParams(empty));
    EXPECT_FALSE(parsePerfLogFromQueryParams(empty));
    EXPECT_EQ(parseShowPointCloudOverlayFromQueryParams(empty), std::nullopt);
    const auto present =
        fromQuery({{"debug_perf", ""}, {"perf_log", ""}, {"image_panels", "True"}});
    EXPECT_TRUE(parseDebugPerfFromQueryParams(present));
    EXPECT_TRUE(parsePerfLogFromQueryParams(present));
    EXPECT_FALSE(parseDebugRotationFromQueryParams(present));
    EXPECT_EQ(parseImagePanelsVisibleFromQueryParams(present), true);
}

TEST(SequenceParamReaders, NumbersListsAndUids)
{
    EXPECT_EQ(parseSynthFramesFromQueryParams(fromQuery({{"synth_frames", "-3"}})), 0);
    EXPECT_EQ(parseSynthFramesFromQueryParams(fromQuery({{"synth_frames", "4"}})), 4);
    EXPECT_EQ(parseFrameFromQueryParams(fromQuery({{"Preview", "5"}})), 5);
    EXPECT_EQ(parseFrameFromQueryParams(fromQuery({{"preview", "x"}})), std::nullopt);
    EXPECT_EQ(parseAssignableLabelsFromQueryParams(fromQuery({{"classes", "1,2"}})),
              QList<int>({1, 2}));
    EXPECT_EQ(parseAssignableLabelsFromQueryParams(fromQuery({{"classes", ""}})), std::nullopt);
    EXPECT_EQ(parseAssignableLabelsFromQueryParams(fromQuery({{"classes", "1,x"}})), std::nullopt);
    EXPECT_EQ(parseLockedLabelsFromQueryParams(fromQuery({{"locked_classes", "3,3,4"}})),
              QSet<int>({3, 4}));
    EXPECT_TRUE(
        parseVisibleLabelsFromQueryParams(fromQuery({{"visible_classes", "1,?"}})).isEmpty());
    EXPECT_EQ(parseHiddenFramesFromQueryParams(fromQuery({{"hidden", "1-3,9"}})),
              QList<qint64>({1, 2, 3, 9}));
    EXPECT_TRUE(parseHiddenFramesFromQueryParams(fromQuery({{"hidden", "3-1"}})).isEmpty());
    EXPECT_EQ(parseShowSensorFromQueryParams(fromQuery({{"show_sensor", "a,b"}})),
              QStringList({"a", "b"}));
    EXPECT_EQ(parseIssueUidFromQueryParams(
                  fromQuery({{"issue_uid", "123e4567-e89b-12d3-a456-426614174000"}})),
              QUuid::fromString(QStringLiteral("123e4567-e89b-12d3-a456-426614174000")));
    EXPECT_EQ(parseIssueUidFromQueryParams(fromQuery({{"issue_uid", "nope"}})), std::nullopt);
    EXPECT_EQ(parseLidarPointScaleFromQueryParams(fromQuery({{"size", "2.5"}})), 2.5);
}

TEST(SequenceParamReaders, WrapperFallsBackAndReports)
{
    const std::function<std::optional<int>(const DatasetSequenceQueryParams &)> throwing =
        [](const DatasetSequenceQueryParams &) -> std::optional<int> {
        throw std::runtime_error("bad");
    };
    const std::function<std::optional<int>(const DatasetSequenceQueryParams &)> nothing =
        [](const DatasetSequenceQueryParams &) -> std::optional<int> { return std::nullopt; };
    EXPECT_EQ(parseQueryParam<int>(std::nullopt, nothing, 7), 7);
    EXPECT_EQ(parseQueryParam<int>(DatasetSequenceQueryParams{}, nothing, 7), 7);
    EXPECT_EQ(parseQueryParam<int>(DatasetSequenceQueryParams{{P::x, "1"}}, throwing, 8), 8);
}
