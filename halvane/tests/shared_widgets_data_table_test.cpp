#include "halvane/shared_widgets/ks_data_table.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

std::vector<KsDataTableColumn> columns()
{
    return {{QStringLiteral("name"), QStringLiteral("Project name")},
            {QStringLiteral("created"), QStringLiteral("created"), KsDataTableColumnKind::date},
            {QStringLiteral("items"), QStringLiteral("Items"), KsDataTableColumnKind::number}};
}

KsDataTableRows rows()
{
    return std::make_shared<std::vector<KsDataTableRow>>(std::vector<KsDataTableRow>{
        {QStringLiteral("p1"),
         {{QStringLiteral("name"), QStringLiteral("Alpha")},
          {QStringLiteral("created"), QStringLiteral("2026-03-09")},
          {QStringLiteral("items"), 12}}},
        {QStringLiteral("p2"),
         {{QStringLiteral("name"), QStringLiteral("Beta")},
          {QStringLiteral("created"), QStringLiteral("2025-12-31T10:00:00Z")},
          {QStringLiteral("items"), 3}}},
    });
}

TEST(DataTableTest, TitlesSizesAndCells)
{
    KsDataTable table(columns(), rows());
    const QAbstractItemModel *model = table.grid()->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("PROJECT NAME"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CREATED"));
    EXPECT_EQ(table.grid()->verticalHeader()->defaultSectionSize(), 45);
    EXPECT_EQ(table.grid()->horizontalHeader()->height(), 60);
    EXPECT_EQ(table.cellMargins(), QMargins(10, 0, 10, 0));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("31/12/2025"));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(table.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Numbers sort by value (3 before 12), not by text.
    table.grid()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Beta"));

    KsDataTableOptions options;
    options.rowHeight = 30;
    options.cellPadding = 8;
    KsDataTable custom(columns(), rows(), options);
    EXPECT_EQ(custom.grid()->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(custom.cellMargins(), QMargins(8, 8, 8, 8));
}

TEST(DataTableTest, NewRowsListStartsANewGenerationSameListDoesNot)
{
    auto list = rows();
    KsDataTable table(columns(), list);
    const int first = table.gridGeneration();
    list->push_back({QStringLiteral("p3"), {{QStringLiteral("name"), QStringLiteral("Gamma")}}});
    table.setRows(list);
    EXPECT_EQ(table.gridGeneration(), first);
    EXPECT_EQ(table.grid()->model()->rowCount(), 3); // a list changed in place is re-read
    table.setRows(std::make_shared<std::vector<KsDataTableRow>>(*list));
    EXPECT_EQ(table.gridGeneration(), first + 1);
    EXPECT_EQ(table.grid()->model()->rowCount(), 3);
}

TEST(DataTableTest, DoubleClickGivesTheRow)
{
    KsDataTable table(columns(), rows());
    table.resize(600, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    QSignalSpy spy(&table, &KsDataTable::rowDoubleTapped);
    const QModelIndex index = table.grid()->model()->index(1, 0);
    const QRect cell = table.grid()->visualRect(index);
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(table.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().value<KsDataTableRow>().key, QStringLiteral("p2"));
}

TEST(DataTableTest, BackgroundFollowsTheTheme)
{
    QWidget dark;
    kestrum::ui_kit::UIKitTheme::install(&dark, kestrum::ui_kit::UIKitTheme::getDarkTheme());
    auto *inDark = new KsDataTable(columns(), rows(), {}, &dark);
    EXPECT_EQ(inDark->backgroundColor(), kestrum::ui_kit::UIKitColor::getAppCardColor(inDark));
    QWidget light;
    kestrum::ui_kit::UIKitTheme::install(&light, kestrum::ui_kit::UIKitTheme::getLightTheme());
    auto *inLight = new KsDataTable(columns(), rows(), {}, &light);
    EXPECT_EQ(inLight->backgroundColor(), kestrum::ui_kit::UIKitColor::getAppToolbarColor(inLight));
    KsDataTableOptions options;
    options.backgroundColor = QColor(1, 2, 3);
    KsDataTable given(columns(), rows(), options);
    EXPECT_EQ(given.backgroundColor(), QColor(1, 2, 3));
}

} // namespace
} // namespace halvane
