#include "halvane/shared_widgets/distribution_table.h"
#include "halvane/shared_widgets/issue_cells.h"
#include "halvane/shared_widgets/result_counts.h"
#include "halvane/shared_widgets/results_pie_chart.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace halvane {
namespace {

QString childText(const QWidget &root, const QString &key)
{
    const auto *label = root.findChild<QLabel *>(key);
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(DistributionTable, ShowsTheRealTotalAndTwoDecimalShares)
{
    const std::vector<DistributionInputItem> items = {{"a", 1}, {"b", 1}, {"c", 1}};
    DistributionTable table("Issues", items,
                            [](const DistributionInputItem &) { return QColor(Qt::red); });
    EXPECT_EQ(childText(table, "hv-common-distribution-total"), "out of 3.0");
    for (int row = 0; row < 3; ++row) {
        const QString key = QStringLiteral("hv-common-distribution-row-%1").arg(row);
        EXPECT_EQ(childText(table, key + "-share"), "(33.33%)");
        EXPECT_EQ(childText(table, key + "-count"), "1");
    }
    EXPECT_EQ(DistributionTable::realNumberText(12), "12.0");
    EXPECT_EQ(DistributionTable::shareText(1, 8), "(12.50%)");
}

TEST(DistributionTable, ZeroTotalShowsDashesAndRowsEqualToTheLastHaveNoLine)
{
    const std::vector<DistributionInputItem> items = {{"x", 0}, {"y", 0}, {"x", 0}};
    DistributionTable table("Issues", items, nullptr);
    EXPECT_EQ(childText(table, "hv-common-distribution-total"), "out of 0.0");
    EXPECT_EQ(childText(table, "hv-common-distribution-row-0-share"), "--");
    // Rows 0 and 2 equal the last item by value: neither has a separator.
    EXPECT_EQ(table.findChild<QWidget *>("hv-common-distribution-row-0-separator"), nullptr);
    EXPECT_NE(table.findChild<QWidget *>("hv-common-distribution-row-1-separator"), nullptr);
    EXPECT_EQ(table.findChild<QWidget *>("hv-common-distribution-row-2-separator"), nullptr);
}

TEST(IssueCells, PriorityStatusAndDescriptionFollowTheirTables)
{
    struct PriorityCase
    {
        const char *text;
        char32_t glyph; // 0: nothing shown
        QRgb color;
    };
    const PriorityCase priorities[] = {
        {"CRITICAL", 0xF071, 0xFFD93636}, {"Critical", 0xF071, 0xFFD93636},
        {"lowest", 0xF322, 0xFF6FC1E0},   {"Low", 0xF078, 0xFF6FC1E0},
        {"medium", 0x3D, 0xFFF7B100},     {"HIGH", 0xF077, 0xFFD93636},
        {"highest", 0xF325, 0xFFD93636},  {"urgent", 0, 0},
    };
    for (const auto &c : priorities) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<IssueIconTextCell> cell(IssueIconTextCell::priority(c.text));
        EXPECT_EQ(cell->glyph(), c.glyph);
        if (c.glyph) {
            EXPECT_EQ(cell->iconColor().rgba(), c.color);
            EXPECT_EQ(cell->text(), c.text);
        } else {
            EXPECT_EQ(cell->sizeHint(), QSize(0, 0));
        }
    }

    std::unique_ptr<IssueIconTextCell> inReview(IssueIconTextCell::status("In Review"));
    EXPECT_EQ(inReview->glyph(), 0xF111u);
    EXPECT_EQ(inReview->iconColor().rgba(), 0xFFB24E2Du);
    EXPECT_EQ(inReview->text(), "In Review");
    std::unique_ptr<IssueIconTextCell> snake(IssueIconTextCell::status("in_review"));
    EXPECT_TRUE(snake->isEmpty());
    EXPECT_EQ(annotationIssueStatusFromString("CAN'T REPRODUCE"),
              AnnotationIssueStatus::cantReproduce);

    EXPECT_EQ(IssueDescriptionCell(std::nullopt).shownText(), "--");
    EXPECT_EQ(IssueDescriptionCell(QString("")).shownText(), "");
    EXPECT_EQ(IssueDescriptionCell(QString("broken box")).shownText(), "broken box");
}

TEST(ResultCounts, OrderedWithMissingStatusesAndOnlyCountedDotsShown)
{
    const ResultCounts given = {{ResultStatus::pending, 2}, {ResultStatus::accepted, 1}};
    const ResultCounts expected = {{ResultStatus::accepted, 1},
                                   {ResultStatus::overlooked, 0},
                                   {ResultStatus::reviewed, 0},
                                   {ResultStatus::pending, 2},
                                   {ResultStatus::rejected, 0}};
    EXPECT_EQ(orderResultCountsAndAddMissing(given), expected);

    ResultCountDots dots(given);
    EXPECT_EQ(dots.shown(),
              (ResultCounts{{ResultStatus::accepted, 1}, {ResultStatus::pending, 2}}));
    EXPECT_EQ(childText(dots, "hv-common-result-count-accepted"), "1");
    EXPECT_EQ(childText(dots, "hv-common-result-count-pending"), "2");
    EXPECT_EQ(dots.findChild<QLabel *>("hv-common-result-count-rejected"), nullptr);

    ResultCountDots none(ResultCounts{});
    EXPECT_TRUE(none.shown().empty());
    ResultCountBarWithLegend bar(ResultCounts{{ResultStatus::rejected, 0}});
    EXPECT_EQ(bar.counts().size(), 5u);

    // A share of 0 against the rest draws one full ring in the second colour.
    const auto arcs = pieArcs({{Qt::red, 0.0}, {Qt::blue, 1.0}}, 100);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(arcs[0].fullCircle);
    EXPECT_EQ(arcs[0].color, QColor(Qt::blue));
}

} // namespace
} // namespace halvane
