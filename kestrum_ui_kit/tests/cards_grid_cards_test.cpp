#include "kit_test_support.h"

#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/cards/linked_scroll_group.h"
#include "kestrum_ui_kit/cards/ui_kit_image_slideshow.h"
#include "kestrum_ui_kit/cards/ui_kit_web_base_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_card_checkbox.h"
#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card_loading.h"
#include "kestrum_ui_kit/cards/ui_kit_web_list_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_portrait_base_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_project_card.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"

#include "testing/test_helpers.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

void tapGridCard(QWidget *target, QPoint at)
{
    press(target, at);
    release(target, at);
}

TEST(DatasetCard, CountCaptionFollowsTypeThenSequences)
{
    struct Case
    {
        DatasetType type;
        bool sequences;
        const char *caption;
    };
    const Case cases[] = {
        {DatasetType::mcap, true, "Episodes"},   {DatasetType::splat, false, "Episodes"},
        {DatasetType::lidar, true, "Sequences"}, {DatasetType::image, false, "Items"},
        {DatasetType::video, true, "Sequences"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(UIKitWebDatasetGridCard::countCaption(c.type, c.sequences),
                  QString::fromLatin1(c.caption));
    }
}

struct DatasetFixture : ::testing::Test
{
    KitWindow host{false, QSize(600, 600)};
    int opened = 0;

    UIKitWebDatasetGridCard *make(DatasetGridCardOptions o)
    {
        o.onTap = [this] { ++opened; };
        auto *card = new UIKitWebDatasetGridCard(std::move(o), host.window.get());
        card->setGeometry(0, 0, 300, 340);
        card->show();
        QApplication::processEvents();
        return card;
    }
};

TEST_F(DatasetFixture, FactsHideAndFallBackByTheirRules)
{
    DatasetGridCardOptions o;
    o.itemCount = QStringLiteral("12");
    o.projectsCount = QStringLiteral("0");
    UIKitWebDatasetGridCard *card = make(o);
    // No size, "--" classes, labels always, projects "0" hidden.
    EXPECT_EQ(card->shownFacts(), (QStringList{QStringLiteral("Items"), QStringLiteral("Classes"),
                                               QStringLiteral("Labels")}));
    o.size = QStringLiteral("1 GB");
    o.projectsCount = QStringLiteral("3");
    o.datasetType = DatasetType::mcap;
    o.isSequences = true;
    EXPECT_EQ(
        make(o)->shownFacts(),
        (QStringList{QStringLiteral("Size"), QStringLiteral("Episodes"), QStringLiteral("Classes"),
                     QStringLiteral("Labels"), QStringLiteral("Projects")}));
}

TEST_F(DatasetFixture, EmptyMediaHasNoSlideshowAndHoverDrivesPaging)
{
    DatasetGridCardOptions bare;
    EXPECT_EQ(make(bare)->slideshow(), nullptr);
    DatasetGridCardOptions media;
    media.mediaUrls = {QStringLiteral("http://127.0.0.1:1/a.png"),
                       QStringLiteral("http://127.0.0.1:1/b.png")};
    UIKitWebDatasetGridCard *card = make(media);
    ASSERT_NE(card->slideshow(), nullptr);
    card->onHover(false);
    EXPECT_FALSE(card->slideshow()->isAutoPlaying());
    card->onHover(true);
    EXPECT_TRUE(card->slideshow()->isAutoPlaying());
    host.advance(3400ms);
    EXPECT_EQ(card->slideshow()->currentPage(), 1);
    card->onHover(false);
    EXPECT_FALSE(card->slideshow()->isAutoPlaying());
    EXPECT_EQ(card->slideshow()->currentPage(), 1);
}

TEST_F(DatasetFixture, BeingCreatedNeitherOpensNorSelectsAndShowsItsStatus)
{
    DatasetGridCardOptions o;
    o.isBeingCreated = true;
    o.creationStatusBuilder = [](QWidget *parent) {
        auto *status = new QLabel(QStringLiteral("creating"), parent);
        status->setObjectName(QStringLiteral("creationStatus"));
        return status;
    };
    UIKitWebDatasetGridCard *card = make(o);
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(card->card()->isSelected());
    EXPECT_EQ(card->menuButton(), nullptr);
    EXPECT_NE(card->findChild<QLabel *>(QStringLiteral("creationStatus")), nullptr);
    EXPECT_EQ(card->card()->checkbox(), nullptr);
}

TEST_F(DatasetFixture, MenuHasArchiveOnlyWithItsAction)
{
    DatasetGridCardOptions o;
    EXPECT_EQ(make(o)->menuLabels(),
              (QStringList{QStringLiteral("Fork"), QStringLiteral("Download")}));
    o.onArchive = [] {};
    EXPECT_EQ(make(o)->menuLabels().last(), QStringLiteral("Archive"));
}

TEST_F(DatasetFixture, OwnerSelectionDecidesWhatASingleTapDoes)
{
    DatasetGridCardOptions notSelectable;
    notSelectable.selected = false;
    UIKitWebDatasetGridCard *card = make(notSelectable);
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 1);

    DatasetGridCardOptions selected;
    selected.selected = true;
    UIKitWebDatasetGridCard *second = make(selected);
    tapGridCard(second->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_FALSE(second->card()->isSelected());
    EXPECT_EQ(opened, 1);
    tapGridCard(second->card()->baseCard(), QPoint(100, 100));
    tapGridCard(second->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 2);
}

TEST(DatasetCardLoading, ShimmersWithAnEmptyTitle)
{
    KitWindow host;
    auto *loading = new UIKitWebDatasetGridCardLoading(host.window.get());
    EXPECT_TRUE(loading->card()->card()->shimmer()->isLoading());
    EXPECT_TRUE(loading->card()->nameButton()->shownLines().join(QString()).isEmpty());
}

TEST(ProjectCard, SelectsOnTapOpensOnDoubleTapAndHidesMenu)
{
    KitWindow host(false, QSize(600, 600));
    int opened = 0;
    ProjectCardOptions o;
    o.name = QStringLiteral("Parking lots");
    o.onTap = [&] { ++opened; };
    o.status = UIKitStatus::active;
    o.preview = new QWidget;
    auto *card = new UIKitWebProjectCard(o, host.window.get());
    card->setGeometry(0, 0, 280, 320);
    card->show();
    EXPECT_EQ(card->menuLabels().size(), 7);
    EXPECT_EQ(card->menuLabels().last(), QStringLiteral("Delete"));
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_TRUE(card->card()->isSelected());
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    tapGridCard(card->card()->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 1);

    o.hideMenu = true;
    o.preview = new QWidget;
    auto *plain = new UIKitWebProjectCard(o, host.window.get());
    EXPECT_EQ(plain->menuButton(), nullptr);
    EXPECT_NE(plain->card()->checkbox(), nullptr);
    EXPECT_NE(plain->findChild<UIKitWebStatusIndicator *>(), nullptr);
}

struct ListFixture : ::testing::Test
{
    KitWindow host{false, QSize(500, 300)};
    LinkedScrollGroup group;
    int doubleTaps = 0;

    UIKitWebListCard *make(QList<double> widths, int cells,
                           std::optional<StretchConfig> stretch = std::nullopt, int width = 400)
    {
        WebListCardOptions o;
        for (int i = 0; i < cells; ++i)
            o.cells.append(new QLabel(QStringLiteral("cell %1").arg(i)));
        o.columnWidths = std::move(widths);
        o.onDoubleTap = [this] { ++doubleTaps; };
        o.stretchConfig = std::move(stretch);
        o.horizontalScrollConfig.controller = group.addAndGet();
        auto *card = new UIKitWebListCard(std::move(o), host.window.get());
        card->resize(width, card->height());
        card->show();
        QApplication::processEvents();
        return card;
    }
};

TEST_F(ListFixture, RowsOfOneListScrollTogether)
{
    UIKitWebListCard *header = make({200, 200, 200}, 3);
    UIKitWebListCard *row = make({200, 200, 200}, 3);
    row->scrollArea()->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(header->scrollArea()->horizontalScrollBar()->value(), 120);
    header->scrollArea()->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(row->scrollArea()->horizontalScrollBar()->value(), 40);
    // A row added later starts where the list is.
    UIKitWebListCard *late = make({200, 200, 200}, 3);
    EXPECT_EQ(late->scrollArea()->horizontalScrollBar()->value(), 40);
    delete late;
    EXPECT_EQ(group.memberCount(), 2);
}

TEST_F(ListFixture, NaturalWidthAndSurplus)
{
    UIKitWebListCard *narrow = make({200, 140, 120}, 3);
    EXPECT_DOUBLE_EQ(narrow->naturalWidth(), 200 + 140 + 120 + 48 + 31);
    EXPECT_EQ(narrow->rowContent()->width(), 539);
    UIKitWebListCard *wide = make({50, 50}, 2, StretchConfig{{1}}, 480);
    EXPECT_EQ(wide->rowContent()->width(), 480);
    QApplication::processEvents();
    EXPECT_EQ(wide->columnBox(0)->width(), 66);
    EXPECT_GT(wide->columnBox(1)->width(), 66);
}

TEST_F(ListFixture, MissingColumnWidthsDoNotBreakTheRow)
{
    // Three cells, one width: the extra cells take their own width instead of failing.
    UIKitWebListCard *row = make({100}, 3);
    ASSERT_NE(row->columnBox(2), nullptr);
    EXPECT_GT(row->columnBox(2)->width(), 16);
    // Widths beyond the cells still count.
    EXPECT_DOUBLE_EQ(make({100, 100, 100}, 1)->naturalWidth(), 300 + 16 + 31);
}

TEST_F(ListFixture, OnlyDoubleTapRunsTheActionAndHoverMarksTheRow)
{
    UIKitWebListCard *row = make({100, 100}, 2);
    QWidget *body = row->rowContent()->findChild<QWidget *>(QStringLiteral("listRowBody"));
    tapGridCard(body, QPoint(10, 5));
    host.advance(350ms);
    EXPECT_EQ(doubleTaps, 0);
    tapGridCard(body, QPoint(10, 5));
    tapGridCard(body, QPoint(10, 5));
    EXPECT_EQ(doubleTaps, 1);
    row->onHover(true);
    EXPECT_TRUE(row->leadingMark()->isVisible());
    row->onHover(false);
    EXPECT_FALSE(row->leadingMark()->isVisible());
}

} // namespace
