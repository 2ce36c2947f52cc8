#include "kestrum_common/utils/key_hold_handler.h"
#include "kestrum_common/utils/shared_formatting.h"

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

using namespace std::chrono_literals;

TEST(SharedHelpersFormatting, Texts)
{
    EXPECT_EQ(twoDigitsString(7), "07");
    EXPECT_EQ(twoDigitsString(123), "123");
    EXPECT_EQ(formatDuration(59min + 59s), "59:59");
    EXPECT_EQ(formatDuration(1h), "01:00:00");
    EXPECT_EQ(formatDuration(1h + 2min + 3s), "01:02:03");
    EXPECT_EQ(formatDuration(125s), "02:05");
    EXPECT_EQ(formatDuration(100h), "100:00:00");
    EXPECT_EQ(formatMoney(QStringLiteral("$"), "5"), "$ 5");
    EXPECT_EQ(formatMoney(QString(), "5"), "5");
    EXPECT_EQ(uidShort(QStringLiteral("abc")), "abc");
    EXPECT_EQ(uidShort(QUuid(QStringLiteral("{ABCDEF12-3456-7890-abcd-ef1234567890}"))), "abcdef");
    EXPECT_EQ(truncateEnd("abcdef", 3), "abc...");
    EXPECT_EQ(truncateEnd("abcdef", 3, false, false), "abc");
    EXPECT_EQ(truncateEnd("abcdef", 3, true, false), "abc...");
    EXPECT_EQ(truncateEnd("abc", 3), "abc");
}

TEST(SharedHelpersFormatting, ParsingAndEmail)
{
    EXPECT_EQ(parseToDouble(QVariant(2.5)), 2.5);
    EXPECT_EQ(parseToDouble(QVariant(3)), 3.0);
    EXPECT_EQ(parseToDouble(QVariant(QStringLiteral("1e3"))), 1000.0);
    try {
        (void)parseToDouble(QVariant(true));
        FAIL();
    } catch (const FormatException &e) {
        EXPECT_STREQ(e.what(), "Cannot parse `true` to double");
    }
    EXPECT_THROW((void)parseToDouble(QVariant(QStringLiteral("x1"))), FormatException);
    EXPECT_TRUE(isValidEmail("a.b+c@example.co"));
    EXPECT_FALSE(isValidEmail("a@-example.com"));
    EXPECT_FALSE(isValidEmail("a@b.com\nx"));
    EXPECT_FALSE(isValidEmail("no-at-sign"));
}

TEST(SharedHelpersFormatting, ListsAndDates)
{
    std::vector<int> list{1, 2, 3};
    insertValueBetweenElements(list, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 0, 2, 0, 3}));
    std::vector<int> one{1};
    insertValueBetweenElements(one, 0);
    EXPECT_EQ(one, std::vector<int>{1});

    const QDateTime lastOfMonth(QDate(2026, 1, 31), QTime(15, 30), Qt::LocalTime);
    EXPECT_EQ(tomorrow(lastOfMonth), QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(lastSunday(lastOfMonth).date(), QDate(2026, 1, 25)); // a Saturday
    const QDateTime sunday(QDate(2026, 1, 25), QTime(9, 0), Qt::LocalTime);
    EXPECT_EQ(lastSunday(sunday), QDateTime(QDate(2026, 1, 25), QTime(0, 0), Qt::LocalTime));
}

TEST(SharedHelpersFormatting, KeyHoldScale)
{
    struct Step
    {
        KeyEventKind kind;
        int key;
        std::chrono::microseconds at;
        std::optional<double> scale;
    };
    const Step steps[] = {
        {KeyEventKind::repeat, 1, 0us, std::nullopt},
        {KeyEventKind::down, 1, 1000ms, 1.0},
        {KeyEventKind::repeat, 1, 1000ms + 2999ms + 999us, 1.0},
        {KeyEventKind::repeat, 1, 4000ms, 2.0},
        {KeyEventKind::repeat, 1, 6999ms, 2.0},
        {KeyEventKind::repeat, 1, 7000ms, 3.0},
        {KeyEventKind::repeat, 2, 7000ms, std::nullopt},
        {KeyEventKind::up, 1, 8000ms, std::nullopt},
    };
    KeyHoldHandler handler;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handler.scaleForEvent({steps[i].kind, steps[i].key, steps[i].at}),
                  steps[i].scale);
    }
}

} // namespace
} // namespace kestrum::common
