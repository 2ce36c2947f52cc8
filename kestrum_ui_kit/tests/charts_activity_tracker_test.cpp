// The activity heatmap: calendar layout, shades, tooltips.
#include "kit_test_support.h"

#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
QDate lastShown(int year)
{
    QDate last;
    for (int cell = 0; cell < UIKitActivityTracker::kCells; ++cell)
        if (const auto date = UIKitActivityTracker::cellDate(year, cell); date && *date > last)
            last = *date;
    return last;
}

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}
} // namespace

TEST(ActivityTrackerCalendar, FirstAndLastShownDaysByHowTheYearStarts)
{
    struct Case
    {
        int year;
        const char *start;
        int emptyLeading; // empty cells at the top of column 0
        QDate last;
    };
    const Case cases[] = {
        {2023, "Sunday, common", 0, QDate(2023, 12, 30)},
        {2012, "Sunday, leap", 0, QDate(2012, 12, 29)},
        {2022, "Saturday, common", 6, QDate(2022, 12, 24)},
        {2028, "Saturday, leap", 6, QDate(2028, 12, 23)},
        {2025, "Wednesday, common", 3, QDate(2025, 12, 27)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        int empty = 0;
        for (int row = 0; row < 7; ++row)
            if (!UIKitActivityTracker::cellDate(c.year, row * UIKitActivityTracker::kColumns))
                ++empty;
        EXPECT_EQ(empty, c.emptyLeading);
        EXPECT_EQ(UIKitActivityTracker::cellDate(c.year, c.emptyLeading * 52), QDate(c.year, 1, 1));
        EXPECT_EQ(lastShown(c.year), c.last);
    }
    EXPECT_FALSE(UIKitActivityTracker::cellDate(2025, -1));
    EXPECT_FALSE(UIKitActivityTracker::cellDate(2025, UIKitActivityTracker::kCells));
}

TEST(ActivityTrackerText, OrdinalSuffixesAndDates)
{
    const std::pair<int, const char *> suffixes[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                     {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                     {22, "nd"}, {23, "rd"}, {31, "st"}};
    for (const auto &[day, suffix] : suffixes) {
        SCOPED_TRACE(day);
        EXPECT_EQ(UIKitActivityTracker::ordinalSuffix(day), QString::fromLatin1(suffix));
    }
    EXPECT_EQ(UIKitActivityTracker::formatDate(QDate(2025, 3, 2)),
              QStringLiteral("March 2nd 2025"));
    EXPECT_EQ(UIKitActivityTracker::formatDate(QDate(2024, 2, 29)),
              QStringLiteral("February 29th 2024"));
}

TEST(ActivityTrackerText, MessagesWithCountsOrDatesOnly)
{
    KitWindow host;
    host.clock.setWallClock(at(2025, 3, 10));
    UIKitActivityTracker counts({{}, QColor::fromRgba(0xFFA422E1), false, 2025}, host.window.get());
    UIKitActivityTracker dates({{}, QColor::fromRgba(0xFFFF5C00), true, 2025}, host.window.get());
    EXPECT_EQ(counts.getActivityMessage({at(2025, 3, 2), 7}),
              QStringLiteral("7 contributions on March 2nd 2025"));
    EXPECT_EQ(counts.getActivityMessage({at(2025, 3, 2), 1}),
              QStringLiteral("1 contributions on March 2nd 2025"));
    EXPECT_EQ(counts.getActivityMessage({at(2025, 3, 10), 4}),
              QStringLiteral("4 contributions Today"));
    EXPECT_EQ(dates.getActivityMessage({at(2025, 3, 2), 7}), QStringLiteral("March 2nd 2025"));
    EXPECT_EQ(dates.getActivityMessage({at(2025, 3, 10), 4}), QStringLiteral("Today"));
}

TEST(ActivityTrackerCells, ShadesFutureDaysTodayAndTooltips)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark, QSize(900, 300));
        host.clock.setWallClock(at(2025, 3, 10));
        const QColor base = QColor::fromRgba(0xFFA422E1);
        auto cellOf = [](QDate date) {
            for (int cell = 0; cell < UIKitActivityTracker::kCells; ++cell)
                if (UIKitActivityTracker::cellDate(2025, cell) == date)
                    return cell;
            return -1;
        };
        UIKitActivityTracker tracker({{{at(2025, 3, 2), 7},
                                       {at(2025, 3, 2), 99}, // a later record of the same day
                                       {at(2025, 3, 20), 0},
                                       {at(2025, 3, 3), 51}},
                                      base,
                                      false,
                                      2025},
                                     host.window.get());
        const QColor card = UIKitColor::getAppCardColor(host.window.get());
        struct Case
        {
            QDate date;
            QColor colour;
            QString tooltip;
        };
        const Case cases[] = {
            {QDate(2025, 3, 2), UIKitColor::withOpacity(base, 0.4),
             QStringLiteral("7 contributions on March 2nd 2025")},
            {QDate(2025, 3, 3), base, QStringLiteral("51 contributions on March 3rd 2025")},
            {QDate(2025, 3, 1), card, QString()},                                // past, none
            {QDate(2025, 3, 25), UIKitColor::withOpacity(card, 0.3), QString()}, // future, none
            {QDate(2025, 3, 20), card, QString()},                               // future, 0
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
            const int cell = cellOf(c.date);
            ASSERT_GE(cell, 0);
            EXPECT_EQ(tracker.cellColor(cell).rgba(), c.colour.rgba());
            EXPECT_EQ(tracker.cellTooltip(cell), c.tooltip);
        }
        EXPECT_TRUE(tracker.isTodayCell(cellOf(QDate(2025, 3, 10))));
        EXPECT_FALSE(tracker.isTodayCell(cellOf(QDate(2025, 3, 9))));
        // Shade steps.
        const std::pair<int, double> steps[] = {{1, 0.2},  {5, 0.2},  {6, 0.4},  {15, 0.4},
                                                {16, 0.6}, {30, 0.6}, {31, 0.8}, {50, 0.8}};
        for (const auto &[count, opacity] : steps)
            EXPECT_EQ(tracker.shade(count).alpha(), UIKitColor::withOpacity(base, opacity).alpha())
                << count;
        EXPECT_EQ(tracker.shade(0), card);
        EXPECT_EQ(tracker.shade(-3), card);
    }
}

TEST(ActivityTrackerLayout, SizesFollowTheWidthAndHoverShowsTheTooltip)
{
    KitWindow host(false, QSize(1000, 400));
    host.clock.setWallClock(at(2025, 6, 1));
    auto *tracker = new UIKitActivityTracker(
        {{{at(2025, 3, 2), 7}}, QColor::fromRgba(0xFFA422E1), false, 2025}, host.window.get());
    tracker->setGeometry(0, 0, 810, tracker->heightForWidth(810));
    tracker->show();
    EXPECT_DOUBLE_EQ(tracker->unit(), 15.0);
    EXPECT_TRUE(tracker->usesLargeLabels());
    tracker->resize(700, tracker->heightForWidth(700));
    EXPECT_FALSE(tracker->usesLargeLabels());
    tracker->resize(810, tracker->heightForWidth(810));
    // Cells lie in the grid right of the weekday column, inside the widget.
    EXPECT_TRUE(tracker->cellRect(0).isEmpty()); // 2025 starts on a Wednesday
    const QRectF first = tracker->cellRect(3 * 52);
    EXPECT_NEAR(first.left(), 1.5 * 15, 0.01);
    EXPECT_GT(first.top(), 1.5 * 15 + 3 * first.height());
    int lastColumnCell = -1;
    for (int row = 6; row >= 0 && lastColumnCell < 0; --row)
        if (!tracker->cellRect(row * 52 + 51).isEmpty())
            lastColumnCell = row * 52 + 51;
    ASSERT_GE(lastColumnCell, 0);
    EXPECT_NEAR(tracker->cellRect(lastColumnCell).right(), 810, 0.01);

    int cell = -1;
    for (int n = 0; n < UIKitActivityTracker::kCells; ++n)
        if (UIKitActivityTracker::cellDate(2025, n) == QDate(2025, 3, 2))
            cell = n;
    moveTo(tracker, tracker->cellRect(cell).center().toPoint(), false);
    host.advance(1ms);
    const auto tooltips = tracker->findChildren<UIKitTooltip *>();
    ASSERT_EQ(tooltips.size(), 1);
    EXPECT_TRUE(tooltips.front()->isShown());
    // An empty past day has no tooltip.
    moveTo(tracker, tracker->cellRect(cell + 1).center().toPoint(), false);
    EXPECT_TRUE(tracker->findChildren<UIKitTooltip *>().isEmpty());
}
