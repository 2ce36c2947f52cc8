#include "halvane/datasets/sequence_url/dataset_sequence_query_params.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/datasets/sequence_url/frame_range_decoder.h"
#include "halvane/datasets/sequence_url/points_chunk_box_serializer.h"

#include <gtest/gtest.h>

using namespace halvane;
using kestrum::common::Box3;
using P = DatasetSequenceQueryParam;

namespace {

QString describe(const std::optional<QList<qint64>> &indices)
{
    if (!indices)
        return QStringLiteral("none");
    QStringList parts;
    for (qint64 i : *indices)
        parts << QString::number(i);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

TEST(FrameRangeDecoder, DecodesTheGrammar)
{
    struct Case
    {
        const char *text;
        const char *expected; // "none" or the sorted indices
    };
    const Case cases[] = {
        {"3", "[3]"},
        {" 3 ,  5 - 7 ", "[3,5,6,7]"},
        {"0-10/3", "[0,3,6,9,10]"},
        {"5-5/4", "[5]"},
        {"5/1", "[5]"},
        {"2,1,2", "[1,2]"},
        {"5-3", "none"},
        {"1-2-3", "none"},
        {"-3", "none"},
        {"3-", "none"},
        {"1,,2", "none"},
        {"1,", "none"},
        {"0-4/0", "none"},
        {"0-4/1/2", "none"},
        {"5/2", "none"},
        {"a", "none"},
        {"/5", "none"},
        {"", "none"},
        {"0-100000000000", "none"}, // far more frames than any sequence holds
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(FrameRangeDecoder::tryDecode(QString::fromLatin1(c.text))),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FrameRangeDecoder, StepOnlyFormNeedsTheMaximumIndex)
{
    const auto twelve = FrameRangeDecoder::tryDecodeSpecWithMaxIndex(QStringLiteral("/5"), 12);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->frameIndices(), QList<qint64>({0, 5, 10, 12}));
    const auto empty = FrameRangeDecoder::tryDecodeSpecWithMaxIndex(QStringLiteral(" / 5 "), -1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->frameIndices().isEmpty());
    EXPECT_FALSE(FrameRangeDecoder::tryDecodeSpecWithMaxIndex(QStringLiteral("/0"), 12));
    EXPECT_FALSE(FrameRangeDecoder::tryDecodeSpecWithMaxIndex(QStringLiteral("/x"), 12));
    const auto plain = FrameRangeDecoder::tryDecodeSpecWithMaxIndex(QStringLiteral("1-2"), 12);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frameRanges, QList<FrameRangeSpec>({FrameRangeSpec{1, 2, 1}}));
}

TEST(FrameRangeDecoder, EncodesRuns)
{
    EXPECT_EQ(FrameRangeDecoder::tryEncode({}), QString());
    EXPECT_EQ(FrameRangeDecoder::tryEncode({5, 3, 4}), QStringLiteral("3-5"));
    EXPECT_EQ(FrameRangeDecoder::tryEncode({0, 1, 2, 5, 7, 8}), QStringLiteral("0-2,5,7-8"));
    EXPECT_EQ(FrameRangeDecoder::tryEncode({1, 1}), std::nullopt);

    QList<qint64> hidden{9, 3, 4, 5};
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::encodeFrameRanges(hidden), QStringLiteral("3-5,9"));
    EXPECT_EQ(hidden, QList<qint64>({3, 4, 5, 9}));
    QList<qint64> repeated{1, 1, 2};
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::encodeFrameRanges(repeated),
              QStringLiteral("1,1-2"));
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::decodeFrameRanges(QStringLiteral("1,1-2")),
              QList<qint64>({1, 2}));
    EXPECT_TRUE(DatasetSequenceQueryParamsUtils::decodeFrameRanges(QStringLiteral("x")).isEmpty());
    QList<qint64> none;
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::encodeFrameRanges(none), QString());
}

TEST(DatasetSequenceQueryParams, ReadsKeysInAnySpelling)
{
    struct Case
    {
        const char *key;
        std::optional<P> param;
    };
    const Case cases[] = {
        {"canvas_viewport", P::canvasViewport},
        {"canvas-viewport", P::canvasViewport},
        {"canvasViewport", P::canvasViewport},
        {"CANVAS_VIEWPORT", P::canvasViewport},
        {"canvasviewport", std::nullopt},
        {"Preview", P::preview},
        {"previewFrame", std::nullopt},
        {"cg_column_visibility", P::cgColumnVisibility},
        {"X", P::x},
        {"task.uid", P::taskUid},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const auto params = DatasetSequenceQueryParamsExtension::fromUriQueryParameters(
            UriQueryParameters{{QString::fromLatin1(c.key), QStringLiteral("v")}});
        ASSERT_TRUE(params);
        if (c.param)
            EXPECT_EQ(params->entries(),
                      QList<DatasetSequenceQueryParams::Entry>({{*c.param, "v"}}));
        else
            EXPECT_TRUE(params->isEmpty());
    }
    EXPECT_EQ(DatasetSequenceQueryParamsExtension::fromUriQueryParameters(std::nullopt),
              std::nullopt);

    // The later of two keys for one parameter wins.
    const auto both = DatasetSequenceQueryParamsExtension::fromUriQueryParameters(
        UriQueryParameters{{"taskUid", "a"}, {"preview", "1"}, {"task_uid", "b"}});
    EXPECT_EQ(both->value(P::taskUid), QStringLiteral("b"));
}

TEST(DatasetSequenceQueryParams, WritesSnakeCaseKeysInOrder)
{
    EXPECT_EQ(DatasetSequenceQueryParamsExtension::asUriQueryParameters({}), std::nullopt);
    const DatasetSequenceQueryParams params{{P::showPointOutsideChunk, "true"}, {P::x, "1.50"}};
    EXPECT_EQ(DatasetSequenceQueryParamsExtension::asUriQueryParameters(params),
              UriQueryParameters({{"show_point_outside_chunk", "true"}, {"x", "1.50"}}));
    // Every parameter's key reads back as that parameter.
    for (P param : allDatasetSequenceQueryParams()) {
        SCOPED_TRACE(datasetSequenceQueryParamName(param).toStdString());
        const auto read = DatasetSequenceQueryParamsExtension::fromUriQueryParameters(
            UriQueryParameters{{datasetSequenceQueryParamKey(param), "v"}});
        EXPECT_EQ(read->value(param), QStringLiteral("v"));
    }
    EXPECT_EQ(datasetSequenceQueryParamKey(P::imagePanelOpacity),
              QStringLiteral("image_panel_opacity"));
}

TEST(PointsChunkBoxSerializer, ReadsSixNumbers)
{
    const auto box = PointsChunkBoxSerializer::fromStringFailSafe(QStringLiteral("1:2:3:-1:-2:-3"));
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, Box3::fromCorners({-1, -2, -3}, {1, 2, 3}));
    EXPECT_EQ(box->toText(), QStringLiteral("-1.0:-2.0:-3.0:1.0:2.0:3.0"));
    EXPECT_EQ(PointsChunkBoxSerializer::fromStringFailSafe(QStringLiteral("0:0:0:1:1")),
              std::nullopt);
    EXPECT_EQ(PointsChunkBoxSerializer::fromStringFailSafe(QStringLiteral("0:0:0:1:1:x")),
              std::nullopt);
    EXPECT_EQ(PointsChunkBoxSerializer::fromStringFailSafe(std::nullopt), std::nullopt);
    const auto extra =
        PointsChunkBoxSerializer::fromStringFailSafe(QStringLiteral("0:0:0:0.5:1e2:1:9"));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->toText(), QStringLiteral("0.0:0.0:0.0:0.5:100.0:1.0"));
    // The written text reads back to the same box.
    EXPECT_EQ(PointsChunkBoxSerializer::fromStringFailSafe(extra->toText()), extra);

    EXPECT_EQ(DatasetSequenceQueryParamsUtils::parseChunkBoxFromQueryParams(std::nullopt),
              std::nullopt);
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::parseChunkBoxFromQueryParams(
                  DatasetSequenceQueryParams{{P::chunkBox, "0:0:0:1:1:1"}}),
              Box3::fromCorners({0, 0, 0}, {1, 1, 1}));
}

TEST(DatasetSequenceQueryParams, ReadsThePageMode)
{
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
                  DatasetSequenceQueryParams{{P::pageMode, "calibrationEditor"}}),
              DatasetSequenceDetailPageMode::calibrationEditor);
    EXPECT_EQ(DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
                  DatasetSequenceQueryParams{{P::pageMode, "Viewer"}}),
              std::nullopt);
    EXPECT_EQ(
        DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(DatasetSequenceQueryParams{}),
        std::nullopt);
}
