#include "kit_test_support.h"

#include "kestrum_ui_kit/empty/ui_kit_web_empty_view.h"
#include "kestrum_ui_kit/empty/ui_kit_web_grid_view.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"

#include "testing/test_helpers.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

using Type = UIKitWebEmptyViewType;

TEST(EmptyView, PresetsShowTheirTextsIconsAndButtons)
{
    struct Case
    {
        Type type;
        const char *title;
        const char *subtitleStart; // nullptr: empty subtitle line
        char32_t glyph;            // 0: no graphic
        bool cluster;
        const char *button; // with onTap; nullptr: never a button
    };
    const Case cases[] = {
        {Type::datasets, "No datasets found", "This user has no public datasets", 0xF1C0, true,
         "Upload Dataset"},
        {Type::loadingProjects, "Loading projects...", "Sometimes this takes a while...", 0xF492,
         false, nullptr},
        {Type::projects, "No projects found", "This user has no public projects", 0xF492, true,
         "New Project"},
        {Type::noActivity, "Profile information not available", "This user has no activity", 0xF4FB,
         false, nullptr},
        {Type::embeddings, "Embeddings not available", "This dataset does not have embeddings",
         0xE0E8, false, nullptr},
        {Type::versioning, "Versioning not available", "This dataset does not have version", 0xE13A,
         false, nullptr},
        {Type::billing, "Billing is disabled", "This project does not have billing", 0xF571, false,
         nullptr},
        {Type::feedback, "How are we doing?", "As a part of the Kestrum Design Partner program,\n",
         0xF4A5, false, "Submit Feedback"},
        {Type::noAnnotations, "No annotations available", "There are no completed projects\n",
         0xE213, false, "New Project"},
        {Type::noModelPredictions, "No model runs available", "There are no models", 0xE0C6, false,
         "Go to Models"},
        {Type::noDatasets, "No datasets available", "Please upload your own", 0xF1C0, false,
         "Go to Datasets"},
        {Type::modelsDisabled, "Models not available", "This user does not have models", 0xE0C6,
         false, nullptr},
        {Type::noHistory, "No history found", "The user desn't have any results", 0xF017, false,
         nullptr},
        {Type::notFound, "404", "The page you are looking for can't be found.", 0x003F, false,
         "Go Home"},
        {Type::noIssues, "No issues found", nullptr, 0, false, nullptr},
    };
    KitWindow host(false, QSize(700, 900));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        auto *withTap = UIKitWebEmptyView::fromPredefinedEnum(
            c.type, false, [] {}, host.window.get());
        auto *withoutTap =
            UIKitWebEmptyView::fromPredefinedEnum(c.type, false, {}, host.window.get());
        EXPECT_EQ(withTap->shownTitle(), QString::fromUtf8(c.title));
        if (c.subtitleStart)
            EXPECT_TRUE(withTap->shownSubtitle().startsWith(QString::fromUtf8(c.subtitleStart)));
        else
            EXPECT_TRUE(withTap->shownSubtitle().isEmpty());
        EXPECT_EQ(withTap->graphic() != nullptr, c.glyph != 0);
        if (c.glyph) {
            EXPECT_EQ(withTap->options().iconConfig->icon.codePoint, c.glyph);
            EXPECT_EQ(withTap->options().iconConfig->multipleIcons, c.cluster);
        }
        EXPECT_EQ(withTap->button() != nullptr, c.button != nullptr);
        if (c.button) {
            EXPECT_EQ(withTap->options().buttonConfig->label, QString::fromUtf8(c.button));
        }
        EXPECT_EQ(withoutTap->button(), nullptr);
        delete withTap;
        delete withoutTap;
    }
}

TEST(EmptyView, SliverGapNeverNegative)
{
    EXPECT_DOUBLE_EQ(UIKitWebEmptyView::sliverTopGap(1000), 150);
    EXPECT_DOUBLE_EQ(UIKitWebEmptyView::sliverTopGap(500), 0);
    EXPECT_DOUBLE_EQ(UIKitWebEmptyView::sliverTopGap(300), 0);
}

TEST(EmptyView, BackdropShapeLoadsAndIsTinted)
{
    const QColor tint = QColor::fromRgb(0x12, 0x34, 0x56);
    const QImage shape = UIKitShapes::getShape(UIKitWebEmptyView::backdropShapePath(), tint);
    ASSERT_FALSE(shape.isNull());
    int painted = 0;
    int offTint = 0;
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const QColor c = shape.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            ++painted;
            if (std::abs(c.red() - tint.red()) > 2 || std::abs(c.green() - tint.green()) > 2 ||
                std::abs(c.blue() - tint.blue()) > 2)
                ++offTint;
        }
    EXPECT_GT(painted, 0);
    EXPECT_EQ(offTint, 0);
}

TEST(KitShapes, DrawingsNamedByTheCardsLoad)
{
    // The card headers take the medium drawing; the tool card swaps in the small one.
    const char *const paths[] = {
        "assets/shapes/medium/Circles2.svg",
        "assets/shapes/medium/Triangles2-hasHandles.svg",
        "assets/shapes/small/Triangles2-hasHandles.svg",
    };
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        const QImage shape =
            UIKitShapes::getShape(QString::fromLatin1(path), QColor(Qt::white), 60.0);
        ASSERT_FALSE(shape.isNull());
        EXPECT_EQ(shape.height(), 60);
    }
}

TEST(EmptyView, BubblesOnlyWhileHovered)
{
    KitWindow host(false, QSize(700, 900));
    auto *view =
        UIKitWebEmptyView::fromPredefinedEnum(Type::datasets, false, {}, host.window.get());
    view->setGeometry(0, 0, 700, 800);
    view->show();
    view->onHover(false);
    EXPECT_EQ(view->bubbleCount(), 0);
    view->onHover(true);
    EXPECT_EQ(view->bubbleCount(), 3);
    view->onHover(false);
    EXPECT_EQ(view->bubbleCount(), 0);
}

TEST(GridView, ColumnsFollowTheLargestTileWidth)
{
    KitWindow host;
    QList<QWidget *> tiles;
    for (int i = 0; i < 7; ++i)
        tiles.append(new QWidget);
    auto *grid = new UIKitWebGridView(tiles, 304, std::nullopt, 0.8, host.window.get());
    // Largest tile 300 wide with 4 of spacing: up to 908 px three columns, beyond it four.
    EXPECT_EQ(grid->columnsFor(900), 3);
    EXPECT_EQ(grid->columnsFor(908), 3);
    EXPECT_EQ(grid->columnsFor(910), 4);
    EXPECT_EQ(grid->columnsFor(10), 1);
    grid->setGeometry(0, 0, 900, grid->heightForWidth(900));
    grid->show();
    QApplication::processEvents();
    EXPECT_EQ(tiles[3]->geometry().topLeft(), QPoint(0, tiles[0]->height() + 4));
    EXPECT_NEAR(tiles[0]->height(), tiles[0]->width() / 0.8, 1.0);
}

} // namespace
