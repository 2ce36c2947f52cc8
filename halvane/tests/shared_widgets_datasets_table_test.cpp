#include "halvane/shared_widgets/datasets_data_table.h"
#include "halvane/shared_widgets/ks_cell_renderers.h"
#include "halvane/shared_widgets/ks_data_table.h"
#include "halvane/shared_widgets/ks_data_table_model.h"
#include "halvane/shared_widgets/ks_grid_column_builder.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

using kestrum::api::Dataset;

Dataset makeDataset(std::optional<QString> uid, QString slug, std::optional<QString> owner)
{
    Dataset dataset;
    dataset.uid = std::move(uid);
    dataset.slug = slug;
    dataset.name = QStringLiteral("Name of ") + slug;
    dataset.ownerName = std::move(owner);
    return dataset;
}

// Clicks the centre of the cell's leading 20 px (where stars, links and avatars sit).
void clickCellStart(KsDataTable &table, const QModelIndex &index)
{
    ASSERT_TRUE(index.isValid());
    const QRect cell = table.grid()->visualRect(index);
    QTest::mouseClick(table.grid()->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 10 + 8, cell.center().y()));
}

TEST(KsGridColumnBuilder, ColumnsKeepTheirWidthAsMinimumAndSortOnlyWhenAsked)
{
    const KsDataTableColumn plain = KsGridColumnBuilder::text("Name", "name", 60);
    EXPECT_FALSE(plain.sortable);
    EXPECT_EQ(plain.minWidth, 60);
    const KsDataTableColumn created = KsGridColumnBuilder::date();
    EXPECT_EQ(created.field, "created_at");
    EXPECT_EQ(created.title, "Created");
    EXPECT_TRUE(created.sortable);
    EXPECT_EQ(created.width, 120);
    EXPECT_EQ(KsGridColumnBuilder::number().width, 90);

    auto rows = std::make_shared<std::vector<KsDataTableRow>>(std::vector<KsDataTableRow>{
        {"a", {{"name", "b"}, {"members", 9}}}, {"b", {{"name", "a"}, {"members", 10}}}});
    KsDataTable table({plain, KsGridColumnBuilder::number()}, rows);
    table.resize(600, 300);
    table.show();
    const QAbstractItemModel *model = table.grid()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "NAME");
    table.grid()->sortByColumn(0, Qt::AscendingOrder); // not sortable: order kept
    EXPECT_EQ(model->index(0, 0).data().toString(), "b");
    table.grid()->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(model->index(0, 1).data().toString(), "10");

    QHeaderView *header = table.grid()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), 60);
    header->resizeSection(0, 30);
    EXPECT_EQ(header->sectionSize(0), 60);
    header->resizeSection(0, 90);
    EXPECT_EQ(header->sectionSize(0), 90);
}

TEST(DatasetsDataTable, RowsAreKeyedByUidElseOwnerAndSlug)
{
    std::vector<QString> opened;
    std::vector<QString> tracked;
    std::vector<QString> liked;
    std::vector<QString> unliked;
    DatasetsDataTableActions actions;
    actions.openDatasetOverview = [&](const Dataset &d) { opened.push_back(d.slug); };
    actions.trackRowOpened = [&](const QString &id) { tracked.push_back(id); };
    actions.onLike = [&](const Dataset &d) { liked.push_back(d.slug); };
    actions.onUnlike = [&](const Dataset &d) { unliked.push_back(d.slug); };

    Dataset withUid = makeDataset("u-1", "cars", "ann");
    withUid.liked = true;
    const Dataset annPeds = makeDataset(std::nullopt, "peds", "ann");
    const Dataset bobPeds = makeDataset(std::nullopt, "peds", "bob");
    Dataset creating = makeDataset("u-2", "new", "ann");
    creating.status = "creating";
    DatasetsDataTable view({withUid, annPeds, bobPeds, creating}, actions);
    view.resize(1400, 400);
    view.show();
    KsDataTable &table = *view.table();

    const QAbstractItemModel *model = table.grid()->model();
    ASSERT_EQ(model->rowCount(), 4);
    QStringList keys;
    for (int row = 0; row < 4; ++row)
        keys << model->index(row, 0).data(KsDataTableModel::RowKeyRole).toString();
    EXPECT_EQ(keys, (QStringList{"u-1", "ann/peds", "bob/peds", "u-2"}));
    EXPECT_EQ(view.datasetForKey("bob/peds")->ownerName, "bob");

    // Favourite cells carry their own keys and call like or unlike by the liked flag.
    clickCellStart(table, table.indexOfElement("hv-common-favorite-cell-u-1"));
    clickCellStart(table, table.indexOfElement("hv-common-favorite-cell-bob/peds"));
    EXPECT_EQ(unliked, std::vector<QString>{"cars"});
    EXPECT_EQ(liked, std::vector<QString>{"peds"});
    EXPECT_FALSE(table.indexOfElement("hv-common-favorite-cell-ann/peds") ==
                 table.indexOfElement("hv-common-favorite-cell-bob/peds"));

    // Double taps open by key; a dataset being created stays closed.
    for (int row : {2, 3}) {
        const QRect cell = table.grid()->visualRect(model->index(row, 6));
        QTest::mouseClick(table.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(opened, std::vector<QString>{"peds"});
    EXPECT_EQ(tracked, std::vector<QString>{"bob/peds"});

    // The name of a dataset being created is not a link.
    clickCellStart(table, model->index(3, 2));
    clickCellStart(table, model->index(0, 2));
    EXPECT_EQ(opened, (std::vector<QString>{"peds", "cars"}));
}

TEST(DatasetsDataTable, CellValuesFollowTheDatasetWithDashesForWhatIsMissing)
{
    Dataset full = makeDataset("u-1", "cars", "ann");
    full.sizeBytes = 1536;
    full.itemCount = 12;
    full.uniqueSubjects = std::vector<QString>{"car"};
    full.uniqueClassifyTags = std::vector<QString>{"day", "night"};
    full.projectCount = 4;
    full.licenseName = "MIT";
    full.visibility = kestrum::api::DatasetVisibility::private_;
    const Dataset bare = makeDataset("u-2", "bare", std::nullopt);
    DatasetsDataTable view({full, bare}, {});
    const auto &rows = *view.table()->rows();
    const auto cells = [&](std::size_t row, const char *field) {
        return rows[row].cells.value(QString::fromLatin1(field)).toString();
    };
    EXPECT_EQ(cells(0, "size"), "1.5KB");
    EXPECT_EQ(cells(0, "items"), "12");
    EXPECT_EQ(cells(0, "tags"), "3");
    EXPECT_EQ(cells(0, "projects"), "4");
    EXPECT_EQ(cells(0, "license"), "MIT");
    EXPECT_EQ(cells(0, "visibility"), "private");
    for (const char *field : {"size", "tags", "projects", "forks", "license"})
        EXPECT_EQ(cells(1, field), "--") << field;
    EXPECT_EQ(cells(1, "owner"), "");
    EXPECT_EQ(cells(1, "visibility"), "");
    // No owner: the owner cell draws nothing.
    const QModelIndex ownerCell = view.table()->grid()->model()->index(1, 3);
    EXPECT_TRUE(ownerCell.data(Qt::ToolTipRole).isNull());
}

TEST(CellRenderers, EmptyLabelsShowDashesAndPlainNavigationTextIsNotTappable)
{
    const QRect cell(0, 0, 200, 40);
    EXPECT_FALSE(navigationTextCellRenderer("plain")->isTappableAt(cell, QPoint(5, 20)));
    int taps = 0;
    auto link = navigationTextCellRenderer("link", [&] { ++taps; });
    EXPECT_TRUE(link->isTappableAt(cell, QPoint(5, 20)));
    EXPECT_TRUE(link->tap(cell, QPoint(5, 20), nullptr));
    EXPECT_EQ(taps, 1);

    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QWidget view;
    classificationLabelsCellRenderer({})->paint(painter, {cell, &view, std::nullopt});
    painter.end();
    EXPECT_NE(image.pixel(4, 20), qRgb(255, 255, 255)); // "--" was drawn
    EXPECT_EQ(favoriteCellRenderer(true, nullptr, "x-1")->elementKey(),
              "hv-common-favorite-cell-x-1");
}

TEST(CellRenderers, ActionMenuOpensItsMenuFromTheEllipsisOnly)
{
    QWidget host;
    host.resize(300, 100);
    host.show();
    auto menu = actionMenuCellRenderer({{"Delete", 0xF1F8, [] {}}});
    const QRect cell(10, 10, 200, 40);
    EXPECT_FALSE(menu->isTappableAt(cell, QPoint(150, 30)));
    EXPECT_FALSE(menu->tap(cell, QPoint(150, 30), &host));
    EXPECT_TRUE(menu->tap(cell, QPoint(20, 30), &host));
    auto *opened =
        host.findChild<kestrum::ui_kit::KsContextMenu *>("hv-common-action-menu-cell-menu");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->controller()->menuIsShowing());
}

} // namespace
} // namespace halvane
