#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/frames/frame_index_list_ops.h"
#include "kestrum_common/frames/frame_load_spec.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrum::common;

TEST(FramesList, SlotsAreAddressedByFrameIndexAndCheckedAtTheEdges)
{
    auto list = frame_list::create<int>({10, 14});
    EXPECT_EQ(frame_list::count(list), 5);
    EXPECT_EQ(frame_list::optimisedListIndex(list, 10), 0);
    EXPECT_FALSE(list.any([](const std::optional<int> &v) { return v.has_value(); }));

    list.setAtFrameIndex(12, 7);
    list.setAtFrameKey(LidarFrameKey{QStringLiteral("k"), 13}, 9);
    EXPECT_EQ(list.getAtFrameIndex(12), 7);
    EXPECT_THROW((void)list.getAtFrameIndex(9), std::out_of_range);
    EXPECT_THROW(list.setAtFrameIndex(15, 1), std::out_of_range);

    std::vector<int> seen;
    list.forEach([&](int index, const std::optional<int> &) { seen.push_back(index); });
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(frame_list::firstWhereOrNull(
                  list, [](int index, const std::optional<int> &v) { return index > 12 && v; }),
              std::optional<int>(9));
    EXPECT_EQ(list.sequenceIndicesWhere([](const std::optional<int> &v) { return v.has_value(); }),
              (std::vector<int>{12, 13}));

    auto clone = list;
    clone.setAtFrameIndex(12, 100);
    EXPECT_EQ(list.getAtFrameIndex(12), 7);
    EXPECT_FALSE(frame_list::equals(list, clone));
    clone.setAtFrameIndex(12, 7);
    EXPECT_TRUE(frame_list::equals(list, clone));
    EXPECT_THROW((void)frame_list::equals(list, frame_list::create<int>({0, 1})), RangeError);

    frame_list::setAll(clone, std::optional<int>());
    EXPECT_EQ(frame_list::count(clone), 5);
    EXPECT_TRUE(frame_list::every(clone, [](const std::optional<int> &v) { return !v; }));
}

TEST(FramesSpec, ExpandAndFrameIndices)
{
    struct Case
    {
        FrameRangeSpec spec;
        QList<qint64> expected;
    };
    const Case cases[] = {
        {{5, 5, 3}, {5}},    {{2, 8, 2}, {2, 4, 6, 8}}, {{0, 10, 3}, {0, 3, 6, 9, 10}},
        {{7, 8, 5}, {7, 8}}, {{5, 5, 0}, {5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spec.start * 100 + c.spec.end);
        EXPECT_EQ(c.spec.expand(), c.expected);
    }
    EXPECT_THROW((void)FrameRangeSpec({0, 4, 0}).expand(), RangeError);
    EXPECT_THROW((void)FrameRangeSpec({4, 0, 1}).expand(), RangeError);
    EXPECT_EQ(FrameRangeSpec({0, INT64_MAX, INT64_MAX / 2 + 1}).expand(),
              (QList<qint64>{0, INT64_MAX / 2 + 1, INT64_MAX}));

    EXPECT_EQ(FrameLoadSpec({{{0, 4, 2}, {3, 5, 1}}}).frameIndices(),
              (QList<qint64>{0, 2, 3, 4, 5}));
    EXPECT_TRUE(FrameLoadSpec{}.frameIndices().isEmpty());
}

TEST(FramesSpec, BufferRangesWrapAroundTheSequence)
{
    struct Case
    {
        qint64 from, to;
        QList<BufferIndicesRawRange> expected;
    };
    const Case cases[] = {
        {8, 12, {{8, 9}, {0, 2}}}, {2, -3, {{0, 2}, {7, 9}}}, {7, 3, {{3, 7}}},
        {3, 7, {{3, 7}}},          {9, 10, {{9, 9}, {0, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from * 100 + c.to);
        QList<BufferIndicesRawRange> ranges;
        createAndAddRangesToList(10, c.from, c.to, ranges);
        EXPECT_EQ(ranges, c.expected);
    }
    QList<BufferIndicesRawRange> ranges;
    EXPECT_THROW(createAndAddRangesToList(0, 0, 1, ranges), RangeError);
}
