#include "halvane/common/widgets/pagination/page_number_selector.h"
#include "halvane/common/widgets/pagination/positioned_page_number_selector.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using halvane::common::PageNumberSelector;

namespace {

// A compact text form of a row: "<" / "<x" (disabled), page numbers ("[5]" when selected),
// "..." and ">" / ">x".
QString describe(const std::vector<PageNumberSelector::Entry> &row)
{
    QStringList parts;
    for (const auto &entry : row) {
        switch (entry.kind) {
        case PageNumberSelector::Entry::Kind::previous:
            parts << (entry.enabled ? "<" : "<x");
            break;
        case PageNumberSelector::Entry::Kind::next:
            parts << (entry.enabled ? ">" : ">x");
            break;
        case PageNumberSelector::Entry::Kind::gap:
            parts << "...";
            break;
        case PageNumberSelector::Entry::Kind::page:
            parts << (entry.selected ? QStringLiteral("[%1]").arg(entry.page)
                                     : QString::number(entry.page));
            break;
        }
    }
    return parts.join(' ');
}

} // namespace

TEST(CommonPageNumberSelector, RowShowsAWindowOfFivePagesWithEndsAndGaps)
{
    struct Case
    {
        int pageCount, currentPage;
        const char *expected;
    };
    const Case cases[] = {
        {10, 1, "<x [1] 2 3 4 5 ... 10 >"},
        {10, 5, "< 1 ... 3 4 [5] 6 7 ... 10 >"},
        {10, 4, "< 1 2 3 [4] 5 6 ... 10 >"},
        {10, 9, "< 1 ... 6 7 8 [9] 10 >"},
        {10, 10, "< 1 ... 6 7 8 9 [10] >x"},
        {7, 4, "< 1 2 3 [4] 5 6 7 >"},
        {1, 1, "<x [1] >x"},
        {0, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageCount << " pages, at " << c.currentPage);
        EXPECT_EQ(describe(PageNumberSelector::entries(c.pageCount, c.currentPage)), c.expected);
    }
}

TEST(CommonPageNumberSelector, GoToIgnoresWhatCannotBeAnotherPage)
{
    EXPECT_EQ(PageNumberSelector::goToPage("12", 10, 1), std::nullopt);
    EXPECT_EQ(PageNumberSelector::goToPage("3", 10, 3), std::nullopt);
    EXPECT_EQ(PageNumberSelector::goToPage("03", 10, 1), 3);
    EXPECT_EQ(PageNumberSelector::goToPage("", 10, 1), std::nullopt);
    EXPECT_EQ(PageNumberSelector::goToPage("x", 10, 1), std::nullopt);
    EXPECT_EQ(PageNumberSelector::goToPage("0", 10, 1), std::nullopt);
    EXPECT_EQ(PageNumberSelector::goToPage("99999999999999", 10, 1), std::nullopt);
}

TEST(CommonPageNumberSelector, TapsAndGoToReportPagesWithoutChangingTheCurrentOne)
{
    std::vector<int> reported;
    PageNumberSelector selector(20, 10, 5, [&](int page) { reported.push_back(page); });
    selector.resize(900, 55);
    selector.show();
    auto *next = selector.findChild<QWidget *>("hv-common-page-next");
    auto *ten = selector.findChild<QWidget *>("hv-common-page-10");
    ASSERT_TRUE(next && ten);
    QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
    QTest::mouseClick(ten, Qt::LeftButton, {}, ten->rect().center());
    if (auto *goTo = selector.findChild<QLineEdit *>("hv-common-page-go-to")) {
        goTo->setText("5");
        QTest::keyClick(goTo, Qt::Key_Return);
        goTo->setText("7");
        QTest::keyClick(goTo, Qt::Key_Return);
        EXPECT_EQ(reported, (std::vector<int>{6, 10, 7}));
    } else {
        EXPECT_EQ(reported, (std::vector<int>{6, 10}));
    }

    PageNumberSelector empty(20, 0, 1, nullptr);
    EXPECT_EQ(empty.size(), QSize(0, 0));
}

TEST(CommonPageNumberSelector, CurrentPageOutsideTheRangeIsDrawnAsTheNearestPage)
{
    EXPECT_EQ(describe(PageNumberSelector::entries(10, 0)), "<x [1] 2 3 4 5 ... 10 >");
    EXPECT_EQ(describe(PageNumberSelector::entries(10, -7)), "<x [1] 2 3 4 5 ... 10 >");
    EXPECT_EQ(describe(PageNumberSelector::entries(10, 42)), "< 1 ... 6 7 8 9 [10] >x");

    std::vector<int> reported;
    PageNumberSelector selector(20, 3, 9, [&](int page) { reported.push_back(page); });
    selector.resize(900, 55);
    selector.show();
    auto *previous = selector.findChild<QWidget *>("hv-common-page-previous");
    ASSERT_NE(previous, nullptr);
    QTest::mouseClick(previous, Qt::LeftButton, {}, previous->rect().center());
    EXPECT_EQ(reported, std::vector<int>{2});
}

TEST(CommonPageNumberSelector, PositionedSelectorShowsTwentyPerPageAboveTheBottom)
{
    using halvane::common::PositionedPageNumberSelector;
    const std::pair<std::optional<qint64>, int> counts[] = {
        {std::nullopt, 0}, {0, 0}, {20, 0}, {21, 2}, {40, 2}, {41, 3},
    };
    for (const auto &[total, pages] : counts)
        EXPECT_EQ(PositionedPageNumberSelector::pageCountFor(total), pages) << total.value_or(-1);

    QWidget stack;
    stack.resize(1000, 600);
    PositionedPageNumberSelector hidden(20, 1, nullptr, &stack);
    EXPECT_EQ(hidden.selector(), nullptr);
    EXPECT_FALSE(hidden.isVisibleTo(&stack));

    PositionedPageNumberSelector bar(21, 1, nullptr, &stack);
    ASSERT_NE(bar.selector(), nullptr);
    stack.show();
    EXPECT_EQ(describe(PageNumberSelector::entries(2, 1)), "<x [1] 2 >");
    EXPECT_EQ(bar.geometry(), QRect(0, 600 - 16 - 55, 1000, 55));
    stack.resize(800, 500);
    EXPECT_EQ(bar.geometry(), QRect(0, 500 - 16 - 55, 800, 55));
    if (auto *label = bar.findChild<QLabel *>("hv-common-page-count-per-page")) {
        EXPECT_EQ(label->text(), "20 per page");
    }
}

TEST(CommonPageNumberSelector, LabelAndGoToFollowTheWindowWidth)
{
    QWidget window;
    window.resize(1000, 400);
    auto *selector = new PageNumberSelector(20, 10, 1, nullptr, &window);
    window.show();
    EXPECT_TRUE(selector->isWideLayout());
    EXPECT_FALSE(selector->findChild<QLabel *>("hv-common-page-count-per-page")->isHidden());
    window.resize(799, 400);
    EXPECT_FALSE(selector->isWideLayout());
    EXPECT_TRUE(selector->findChild<QLabel *>("hv-common-page-count-per-page")->isHidden());
    window.resize(800, 400);
    EXPECT_TRUE(selector->isWideLayout());
}
