#include "halvane/datasets/sequences/view/widgets/sequence_known_label_maps.h"

#include <Qt>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

SequenceKnownLabel labelMapsTestLabel(int code, const char *name, std::uint32_t color,
                                      bool countable)
{
    SequenceKnownLabel label;
    label.code = code;
    label.name = QString::fromLatin1(name);
    label.color = color;
    label.isCountable = countable;
    return label;
}

TEST(SequenceKnownLabelMaps, EmptyListGivesNoLookupButAnEmptyCountabilityMap)
{
    const std::vector<SequenceKnownLabel> none;
    EXPECT_FALSE(knownLabelCodeColorMap(none));
    EXPECT_FALSE(knownLabelNameColorMap(none));
    EXPECT_FALSE(knownLabelCodeNameMap(none));
    EXPECT_TRUE(knownLabelCodeCountabilityMap(none).empty());
}

TEST(SequenceKnownLabelMaps, LaterLabelWithTheSameKeyWins)
{
    const std::vector<SequenceKnownLabel> labels = {
        labelMapsTestLabel(1, "car", 0xff0000ffu, true),
        labelMapsTestLabel(2, "road", 0xff00ff00u, false),
        labelMapsTestLabel(1, "truck", 0xffff0000u, false),
        labelMapsTestLabel(3, "road", 0xff123456u, false),
    };

    EXPECT_EQ(*knownLabelCodeColorMap(labels),
              (std::map<int, std::uint32_t>{{1, 0xffff0000u}, {2, 0xff00ff00u}, {3, 0xff123456u}}));
    EXPECT_EQ(*knownLabelNameColorMap(labels),
              (std::map<QString, std::uint32_t>{
                  {"car", 0xff0000ffu}, {"road", 0xff123456u}, {"truck", 0xffff0000u}}));
    EXPECT_EQ(*knownLabelCodeNameMap(labels),
              (std::map<int, QString>{{1, "truck"}, {2, "road"}, {3, "road"}}));
    EXPECT_EQ(knownLabelCodeCountabilityMap(labels),
              (std::map<int, bool>{{1, false}, {2, false}, {3, false}}));
}

TEST(SequenceKnownLabelMaps, OnlyMainRowDigitsOneToSixSwitchModes)
{
    struct Case
    {
        const char *name;
        int key;
        bool keypad;
        bool switches;
    };
    const Case cases[] = {
        {"1", Qt::Key_1, false, true},        {"6", Qt::Key_6, false, true},
        {"3", Qt::Key_3, false, true},        {"0", Qt::Key_0, false, false},
        {"7", Qt::Key_7, false, false},       {"9", Qt::Key_9, false, false},
        {"keypad 1", Qt::Key_1, true, false}, {"letter A", Qt::Key_A, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isModeSwitchingDigitKey(c.key, c.keypad), c.switches);
    }
}

} // namespace
} // namespace halvane::sequences
