#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/tiles/base_expansion_tile.h"
#include "kestrum_ui_kit/tiles/ui_kit_export_snippet.h"
#include "kestrum_ui_kit/tiles/ui_kit_page_storage.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"
#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_content.h"
#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_tile.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include "testing/test_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

struct ExpansionFixture : ::testing::Test
{
    KitWindow host;
    std::vector<bool> reports;

    BaseExpansionTile *make(bool initiallyExpanded, const QString &key = {},
                            QWidget *leading = nullptr)
    {
        BaseExpansionTileOptions o;
        o.title = new QLabel(QStringLiteral("Metrics"));
        o.onExpansionChanged = [this](bool v) { reports.push_back(v); };
        o.children = {new QLabel(QStringLiteral("child"))};
        o.children.first()->setFixedHeight(30);
        o.initiallyExpanded = initiallyExpanded;
        o.storageKey = key;
        o.leading = leading;
        auto *tile = new BaseExpansionTile(std::move(o), host.window.get());
        tile->setGeometry(0, 0, 300, 200);
        tile->show();
        return tile;
    }
};

TEST_F(ExpansionFixture, InitiallyExpandedStartsOpenWithoutAnimationOrReport)
{
    BaseExpansionTile *tile = make(true);
    EXPECT_TRUE(tile->isExpanded());
    EXPECT_DOUBLE_EQ(tile->heightFactor(), 1.0);
    EXPECT_DOUBLE_EQ(tile->chevronTurns(), 1.0);
    EXPECT_FALSE(tile->childrenHidden());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExpansionFixture, CollapseKeepsChildrenVisibleUntilTheRunEnds)
{
    BaseExpansionTile *tile = make(true);
    tile->toggle();
    EXPECT_EQ(reports, std::vector<bool>{false});
    host.advance(100ms);
    EXPECT_FALSE(tile->childrenHidden());
    EXPECT_GT(tile->heightFactor(), 0.0);
    host.advance(150ms);
    EXPECT_TRUE(tile->childrenHidden());
    EXPECT_FALSE(tile->childrenArea()->isVisible());
    EXPECT_DOUBLE_EQ(tile->chevronTurns(), 0.75);
}

TEST_F(ExpansionFixture, TapDuringARunReversesIt)
{
    BaseExpansionTile *tile = make(false);
    press(tile->header());
    release(tile->header());
    host.advance(100ms);
    tile->toggle();
    host.advance(300ms);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tile->childrenHidden());
}

TEST_F(ExpansionFixture, OwnerRequestTogglesOnceAfterTheCurrentEvent)
{
    BaseExpansionTile *tile = make(false);
    tile->setRequestedExpanded(false); // equal to the state: nothing
    tile->setRequestedExpanded(true);
    EXPECT_FALSE(tile->isExpanded());
    testing_support::processEvents();
    EXPECT_TRUE(tile->isExpanded());
    EXPECT_EQ(reports, std::vector<bool>{true});
    tile->setRequestedExpanded(std::nullopt);
    tile->setRequestedExpanded(true);
    testing_support::processEvents();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(ExpansionFixture, StateSurvivesRebuildWithinTheSamePageStorage)
{
    UIKitPageStorage::install(host.window.get());
    BaseExpansionTile *tile = make(false, QStringLiteral("metrics"));
    tile->toggle();
    delete tile;
    BaseExpansionTile *again = make(false, QStringLiteral("metrics"));
    EXPECT_TRUE(again->isExpanded());
    EXPECT_DOUBLE_EQ(again->heightFactor(), 1.0);
    // Another key, or no storage key, starts from its own setting.
    EXPECT_FALSE(make(false, QStringLiteral("other"))->isExpanded());
    EXPECT_FALSE(make(false)->isExpanded());
}

TEST_F(ExpansionFixture, LeadingReplacesTheChevron)
{
    auto *empty = new QWidget;
    empty->setFixedSize(0, 0);
    BaseExpansionTile *tile = make(false, {}, empty);
    EXPECT_FALSE(tile->hasChevron());
}

TEST(SectionTile, OpensWithCallbackBeforeRowsAndDropsRowsOnClose)
{
    KitWindow host;
    int opened = 0;
    int builtAfterOpen = 0;
    SectionTileOptions o;
    o.title = QStringLiteral("Metrics");
    o.onExpanded = [&] { ++opened; };
    o.children = [&](QWidget *) {
        builtAfterOpen += opened;
        return QList<QWidget *>{new QLabel(QStringLiteral("row"))};
    };
    auto *tile = new UIKitSectionTile(o, host.window.get());
    EXPECT_EQ(tile->shownTitle(), QStringLiteral("METRICS"));
    EXPECT_TRUE(tile->rows().isEmpty());
    release(tile->header());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(builtAfterOpen, 1);
    EXPECT_EQ(tile->rows().size(), 1);
    release(tile->header());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(tile->rows().isEmpty());
}

TEST(SectionTile, InitiallyExpandedShowsRowsWithoutCallback)
{
    KitWindow host;
    int opened = 0;
    SectionTileOptions o;
    o.title = QStringLiteral("Camera");
    o.initiallyExpanded = true;
    o.onExpanded = [&] { ++opened; };
    o.children = [](QWidget *) { return QList<QWidget *>{new QLabel, new QLabel}; };
    auto *tile = new UIKitSectionTile(o, host.window.get());
    EXPECT_EQ(tile->rows().size(), 2);
    EXPECT_EQ(opened, 0);
}

TEST(SectionTile, TransparentHasNoFillsButKeepsTheBottomBorder)
{
    for (bool dark : {false, true}) {
        KitWindow host(dark);
        SectionTileOptions o;
        o.title = QStringLiteral("Settings");
        o.isTransparent = true;
        o.initiallyExpanded = true;
        auto *tile = new UIKitSectionTile(o, host.window.get());
        EXPECT_EQ(tile->rowBackground().alpha(), 0);
        EXPECT_EQ(tile->stripBackground().alpha(), 0);
        EXPECT_EQ(tile->headerBackground().alpha(), 0);
        EXPECT_EQ(tile->bottomBorderColor().rgba(), dark ? 0xFF2A2A2Au : 0xFFE8E8E8u);
    }
}

struct TreeFixture : ::testing::Test
{
    KitWindow host{false, QSize(900, 600)};

    UIKitWebTreeViewTile *make(TreeViewTileOptions o, QWidget *parent = nullptr)
    {
        auto *tile = new UIKitWebTreeViewTile(std::move(o), parent ? parent : host.window.get());
        if (!parent) {
            tile->setGeometry(0, 0, 800, 400);
            tile->show();
        }
        return tile;
    }
};

TEST_F(TreeFixture, HiddenRowIsDimmedAndKeepsItsEye)
{
    struct Case
    {
        const char *name;
        TreeVisibility visibility;
        double opacity;
        bool eyeAtRest;
        bool actionsOnHover;
    };
    const Case cases[] = {
        {"hide", TreeVisibility::hide, 0.25, true, true},
        {"show", TreeVisibility::show, 1.0, false, true},
        {"none", TreeVisibility::none, 1.0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TreeViewTileOptions o;
        o.title = QStringLiteral("Car");
        o.visibility = c.visibility;
        o.onCopy = [] {};
        o.onOpen = [] {};
        UIKitWebTreeViewTile *tile = make(o);
        UIKitWebTreeViewContent *content = tile->content();
        EXPECT_DOUBLE_EQ(content->opacity(), c.opacity);
        auto eye = [&] { return content->findChild<UIKitVisibilityButton *>(); };
        EXPECT_EQ(eye() != nullptr, c.eyeAtRest);
        EXPECT_EQ(content->findChild<QWidget *>(QStringLiteral("treeRowCopy")), nullptr);
        content->setHovered(true);
        testing_support::processEvents();
        EXPECT_EQ(eye() != nullptr, c.actionsOnHover);
        EXPECT_EQ(content->findChild<QWidget *>(QStringLiteral("treeRowCopy")) != nullptr,
                  c.actionsOnHover);
        EXPECT_EQ(content->findChild<QWidget *>(QStringLiteral("treeRowOpen")) != nullptr,
                  c.actionsOnHover);
        EXPECT_EQ(content->findChild<UIKitIsolateButton *>() != nullptr, c.actionsOnHover);
        delete tile;
    }
}

TEST_F(TreeFixture, CountBadgeOnlyAboveOne)
{
    for (int count : {1, 2}) {
        TreeViewTileOptions o;
        o.title = QStringLiteral("Cars");
        o.count = count;
        UIKitWebTreeViewTile *tile = make(o);
        EXPECT_EQ(tile->content()->findChild<QWidget *>(QStringLiteral("treeRowCount")) != nullptr,
                  count == 2);
    }
}

TEST_F(TreeFixture, TrailingElementsAreSeparatedByGaps)
{
    TreeViewTileOptions o;
    o.title = QStringLiteral("Run");
    o.trailingBuilder = [](QWidget *, bool) {
        return QList<QWidget *>{new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b")),
                                new QLabel(QStringLiteral("c"))};
    };
    UIKitWebTreeViewTile *tile = make(o);
    const QWidget *trailing = tile->content()->trailingArea();
    QStringList kinds;
    for (int i = 0; i < trailing->layout()->count(); ++i) {
        QWidget *w = trailing->layout()->itemAt(i)->widget();
        kinds << (w->objectName() == QLatin1String("treeGap") ? QStringLiteral("gap")
                                                              : QStringLiteral("element"));
    }
    EXPECT_EQ(kinds.join(u','), QStringLiteral("element,gap,element,gap,element"));
}

TEST_F(TreeFixture, NestedRowsIndentTwentyPixelsPerLevel)
{
    auto leaf = [] {
        TreeViewTileOptions o;
        o.title = QStringLiteral("leaf");
        return o;
    };
    TreeViewTileOptions middle;
    middle.title = QStringLiteral("middle");
    middle.initiallyExpanded = true;
    auto *deepest = new UIKitWebTreeViewTile(leaf());
    TreeViewTileOptions level2;
    level2.title = QStringLiteral("level2");
    level2.initiallyExpanded = true;
    level2.children = {deepest};
    auto *second = new UIKitWebTreeViewTile(std::move(level2));
    middle.children = {second};
    UIKitWebTreeViewTile *top = make(middle);
    testing_support::processEvents();
    top->layout()->activate();
    QApplication::processEvents();
    const int topX = top->content()->mapTo(host.window.get(), QPoint()).x();
    const int secondX = second->content()->mapTo(host.window.get(), QPoint()).x();
    const int deepestX = deepest->content()->mapTo(host.window.get(), QPoint()).x();
    EXPECT_EQ(secondX - topX, 20);
    EXPECT_EQ(deepestX - topX, 40);
}

TEST_F(TreeFixture, LeafRowTapRotatesTheChevronAndReports)
{
    std::vector<bool> reports;
    TreeViewTileOptions o;
    o.title = QStringLiteral("leaf");
    o.onExpansionChanged = [&](bool v) { reports.push_back(v); };
    UIKitWebTreeViewTile *tile = make(o);
    EXPECT_TRUE(tile->expansionTile()->hasChevron());
    press(tile->expansionTile()->header(), QPoint(5, 5));
    release(tile->expansionTile()->header(), QPoint(5, 5));
    host.advance(250ms);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(tile->expansionTile()->chevronTurns(), 1.0);
}

TEST(ExportSnippet, CopyButtonCopiesTheFullText)
{
    KitWindow host;
    const QString text = QString(2000, u'x') + QStringLiteral("{\"end\": true}");
    QWidget *holder = exportSnippet(host.window.get(), text);
    holder->setGeometry(0, 0, 300, 120);
    holder->show();
    auto *snippet = holder->findChild<UIKitExportSnippet *>();
    ASSERT_NE(snippet, nullptr);
    QGuiApplication::clipboard()->clear();
    snippet->copyButton()->options().onPressed();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

} // namespace
