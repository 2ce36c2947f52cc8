// The window layout tree's rate rules and the layout controller's operations.

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "multi_windows_test_support.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using namespace kestrum::common;
using namespace multi_windows_test;

namespace {

void expectRates(const MultiWindowTreeNode &node, const std::vector<double> &expected)
{
    const auto rates = ratesOf(node);
    ASSERT_EQ(rates.size(), expected.size()) << shapeOf(node).toStdString();
    for (std::size_t i = 0; i < rates.size(); ++i)
        EXPECT_NEAR(rates[i], expected[i], 1e-9) << "child " << i;
}

} // namespace

TEST(MultiWindowTree, BalancingKeepsNearlyWholeSumsAndScalesOthers)
{
    struct Case
    {
        const char *name;
        std::vector<double> rates;
        bool changes;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"0.99995 is kept", {0.5, 0.49995}, false, {0.5, 0.49995}},
        {"0.33 x 3 become thirds", {0.33, 0.33, 0.33}, true, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"0.3 and 0.3 become halves", {0.3, 0.3}, true, {0.5, 0.5}},
        {"a zero sum gives equal shares", {0, 0, 0, 0}, true, {0.25, 0.25, 0.25, 0.25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MultiWindowTreeNodePtr> windows;
        for (std::size_t i = 0; i < c.rates.size(); ++i)
            windows.push_back(window(QString::number(i).toLatin1().constData(), c.rates[i]));
        auto row = box(kRow, 1, windows);
        EXPECT_EQ(row->balanceOwnChildren(), c.changes);
        expectRates(*row, c.expected);
    }
    EXPECT_FALSE(box(kRow, 1, {})->balanceOwnChildren());
}

TEST(MultiWindowTree, PermilleIsTruncated)
{
    EXPECT_EQ(MultiWindowElementSize::fromRate(0.3333).permille, 333);
    EXPECT_EQ(MultiWindowElementSize::fromRate(0.9999).permille, 999);
    EXPECT_EQ(MultiWindowElementSize::fromRate(1).permille, 1000);
}

TEST(MultiWindowTree, RemovingTheOnlyWindowOfANestedContainerRemovesTheContainer)
{
    int removed = 0;
    auto a = MultiWindowTreeNode::make(MultiWindowElementDefinition::content(
        textId("a"), false, MultiWindowElementSize::fromRate(1), new QWidget,
        [&removed] { ++removed; }));
    auto root = box(kRow, 1, {box(kColumn, 0.5, {a}), window("b", 0.25), window("c", 0.25)});
    EXPECT_TRUE(root->removeChild(textId("a")));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(shapeOf(*root), QStringLiteral("r(b c)"));
    expectRates(*root, {0.5, 0.5});
    EXPECT_FALSE(root->removeChild(textId("missing")));
}

TEST(MultiWindowTree, CleanUpFlattensAndUnwrapsContainers)
{
    struct Case
    {
        const char *name;
        std::function<MultiWindowTreeNodePtr()> tree;
        const char *shape;
        std::vector<double> rates;
    };
    const Case cases[] = {
        {"a row inside a row is flattened",
         [] {
             return box(kRow, 1,
                        {box(kRow, 0.6, {window("a", 0.5), window("b", 0.5)}), window("c", 0.4)});
         },
         "r(a b c)",
         {0.3, 0.3, 0.4}},
        {"a row holding one column is replaced by the column with the row's rate",
         [] {
             return box(kRow, 1,
                        {box(kRow, 0.7, {box(kColumn, 1, {window("a", 0.5), window("b", 0.5)})}),
                         window("c", 0.3)});
         },
         "r(c(a b) c)",
         {0.7, 0.3}},
        {"an empty container goes, the others keep their rates",
         [] {
             return box(kRow, 1, {box(kColumn, 0.5, {}), window("a", 0.3), window("b", 0.2)});
         },
         "r(a b)",
         {0.3, 0.2}},
        {"a root with a single window stays",
         [] { return box(kColumn, 1, {window("a", 1)}); },
         "c(a)",
         {1}},
        {"an empty root stays", [] { return box(kColumn, 1, {}); }, "c()", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto root = c.tree();
        root->cleanUpContainersRecursively();
        EXPECT_EQ(shapeOf(*root), QString::fromLatin1(c.shape));
        expectRates(*root, c.rates);
    }
}

TEST(MultiWindowTree, ResizingMovesTheBoundaryWithMinimumSizes)
{
    struct Case
    {
        const char *name;
        std::vector<double> rates;
        std::vector<bool> minimized;
        int first;
        int second;
        double extent;
        double fraction;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"both sides scale", {0.25, 0.25, 0.25, 0.25}, {}, 1, 2, 1000, 0.6, {0.3, 0.3, 0.2, 0.2}},
        {"nodes in either order",
         {0.25, 0.25, 0.25, 0.25},
         {},
         2,
         1,
         1000,
         0.6,
         {0.3, 0.3, 0.2, 0.2}},
        {"the second is pinned at 40 / 200", {0.5, 0.5}, {}, 0, 1, 200, 0.9, {0.8, 0.2}},
        {"not neighbours", {0.25, 0.25, 0.5}, {}, 0, 2, 1000, 0.1, {0.25, 0.25, 0.5}},
        {"beyond the far edge", {0.5, 0.5}, {}, 0, 1, 100000, 5, {0.999, 0.001}},
        {"neighbours across a hidden window",
         {0.4, 0.2, 0.4},
         {false, true, false},
         0,
         2,
         1000,
         0.25,
         {0.2, 0.2, 0.6}},
        {"a parent without extent", {0.5, 0.5}, {}, 0, 1, 0, 0.7, {0.5, 0.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MultiWindowTreeNodePtr> windows;
        for (std::size_t i = 0; i < c.rates.size(); ++i)
            windows.push_back(window(QString::number(i).toLatin1().constData(), c.rates[i],
                                     !c.minimized.empty() && c.minimized[i]));
        auto row = box(kRow, 1, windows);
        row->resizeChildren(*row->child(c.first), *row->child(c.second), c.extent, c.fraction);
        expectRates(*row, c.expected);
    }
}

TEST(MultiWindowTree, ClonesShareContentCellsAndKeepUids)
{
    auto root = box(kRow, 1, {window("a", 0.5), box(kColumn, 0.5, {window("b", 1)})});
    auto copy = root->cloneRecursively();
    EXPECT_EQ(copy->uid(), root->uid());
    EXPECT_NE(copy->value(), root->value());
    EXPECT_EQ(copy->child(0)->value()->contentCell(), root->child(0)->value()->contentCell());
    EXPECT_EQ(copy->child(1)->child(0)->parentNode(), copy->child(1));
    EXPECT_FALSE(*copy == *root) << "definitions are compared by identity";
    EXPECT_THROW(
        root->add(std::make_shared<TreeNode<MultiWindowElementDefinitionPtr>>(
            std::vector<TreeNodePtr<MultiWindowElementDefinitionPtr>>{}, nullptr, root->value())),
        std::invalid_argument);
    EXPECT_THROW(
        root->value()->updateContent(new QWidget(copy->child(0)->value()->contentCell()->widget())),
        std::logic_error);
}

namespace {

// A controller over a tree, with the tree's node of an element id at hand.
struct ControllerFixture
{
    explicit ControllerFixture(MultiWindowTreeNodePtr tree) : controller(std::move(tree)) {}
    [[nodiscard]] const MultiWindowTreeNode &root() const { return *controller.state().elements; }
    [[nodiscard]] MultiWindowTreeNodePtr node(const char *id) const
    {
        return controller.nodeByElementId(textId(id));
    }
    void drag(const char *id) { controller.onWindowDragStarted(textId(id)); }

    MultiWindowLayoutControllerCubit controller;
};

} // namespace

TEST(MultiWindowController, AddingAWindowMakesRoomInTheRootRow)
{
    struct Case
    {
        const char *name;
        std::function<MultiWindowTreeNodePtr()> tree;
        const char *shape;
        std::vector<double> rates;
    };
    const Case cases[] = {
        {"root row",
         [] {
             return box(kRow, 1, {window("a", 0.5), window("b", 0.5)});
         },
         "r(a b new)",
         {0.4, 0.4, 0.2}},
        {"root window", [] { return window("a", 1); }, "r(a new)", {0.8, 0.2}},
        {"root column",
         [] {
             return box(kColumn, 1, {window("a", 0.5), window("b", 0.5)});
         },
         "r(c(a b) new)",
         {0.8, 0.2}},
        {"empty root column", [] { return box(kColumn, 1, {}); }, "r(new)", {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f(c.tree());
        f.controller.addWindow(MultiWindowElementDefinition::content(
            textId("new"), false, MultiWindowElementSize::fromRate(0.2), new QWidget));
        EXPECT_EQ(shapeOf(f.root()), QString::fromLatin1(c.shape));
        expectRates(f.root(), c.rates);
    }
    ControllerFixture f(window("a", 1));
    EXPECT_THROW(f.controller.addWindow(
                     MultiWindowElementDefinition::container(kRow, MultiWindowElementSize{})),
                 std::invalid_argument);
}

TEST(MultiWindowController, DropPatternsInsertTheDraggedWindow)
{
    struct Case
    {
        const char *name;
        std::function<MultiWindowTreeNodePtr()> tree;
        const char *dragged;
        const char *target;
        WindowSide side;
        int pattern; // 0 split half, 1 add to edge, 2 full length
        const char *shape;
        std::vector<double> rates;
    };
    const auto abd = [] {
        return box(kRow, 1, {window("A", 0.6), window("B", 0.4), window("D", 0.25)});
    };
    const auto columnRoot = [] {
        return box(kColumn, 1, {window("A", 0.5), window("B", 0.25), window("D", 0.25)});
    };
    const Case cases[] = {
        {"split half on the right",
         abd,
         "D",
         "A",
         WindowSide::right,
         0,
         "r(A D B)",
         {0.3, 0.3, 0.4}},
        {"add to edge on the right",
         abd,
         "D",
         "A",
         WindowSide::right,
         1,
         "r(A D B)",
         {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"split half on the left", abd, "D", "B", WindowSide::left, 0, "r(A D B)", {0.6, 0.2, 0.2}},
        {"split half across the axis",
         abd,
         "D",
         "A",
         WindowSide::top,
         0,
         "r(c(D A) B)",
         {0.6, 0.4}},
        {"add to edge across the axis",
         abd,
         "D",
         "A",
         WindowSide::bottom,
         1,
         "r(c(A D) B)",
         {0.6, 0.4}},
        {"full length at the left of a root column",
         columnRoot,
         "D",
         "A",
         WindowSide::left,
         2,
         "c(A B D)",
         {}},
        {"full length between two siblings",
         abd,
         "D",
         "A",
         WindowSide::right,
         2,
         "r(A D B)",
         {1.0 / 3, 1.0 / 3, 1.0 / 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f(c.tree());
        f.drag(c.dragged);
        ASSERT_TRUE(f.controller.state().dragInfo);
        switch (c.pattern) {
        case 0:
            f.controller.onWindowDragCompletedWithSplitHalfPattern(textId(c.dragged), c.side,
                                                                   textId(c.target));
            break;
        case 1:
            f.controller.onWindowDragCompletedWithAddToEdgePattern(textId(c.dragged), c.side,
                                                                   textId(c.target));
            break;
        default:
            f.controller.onWindowDragCompletedWithFullLengthPattern(textId(c.dragged), c.side,
                                                                    textId(c.target));
        }
        EXPECT_FALSE(f.controller.state().dragInfo);
        if (c.rates.empty())
            continue;
        EXPECT_EQ(shapeOf(f.root()), QString::fromLatin1(c.shape));
        expectRates(f.root(), c.rates);
    }
}

TEST(MultiWindowController, FullLengthDropOnTheRootWrapsItInTheSidesAxis)
{
    ControllerFixture f(box(kColumn, 1, {window("A", 0.5), window("B", 0.25), window("D", 0.25)}));
    f.drag("D");
    const auto rootId = f.root().value()->elementId();
    f.controller.onWindowDragCompletedWithFullLengthPattern(textId("D"), WindowSide::left, rootId);
    EXPECT_EQ(shapeOf(f.root()), QStringLiteral("r(D c(A B))"));
    expectRates(f.root(), {0.5, 0.5});
}

TEST(MultiWindowController, DragOfTheOnlyWindowLeavesAnEmptyRowUntilCancelled)
{
    ControllerFixture f(box(kRow, 1, {window("a", 1)}));
    const auto before = f.controller.state().elements;
    f.drag("a");
    EXPECT_EQ(shapeOf(f.root()), QStringLiteral("r()"));
    f.controller.onWindowDragCancelled();
    EXPECT_EQ(shapeOf(f.root()), QStringLiteral("r(a)"));
    EXPECT_FALSE(f.controller.state().dragInfo);
    EXPECT_EQ(f.root().child(0)->value()->contentCell(), before->child(0)->value()->contentCell());
}

TEST(MultiWindowController, MissingNodesAndDropsWithoutDragAreLoggedAndChangeNothing)
{
    ControllerFixture f(box(kRow, 1, {window("a", 0.5), window("b", 0.5)}));
    PrintedLines printed;
    const auto start = f.controller.state();
    f.drag("missing");
    EXPECT_TRUE(printed.contains(
        QStringLiteral("Drag started called but node not found. Element id: missing")));
    f.controller.onWindowDragStarted(f.root().value()->elementId());
    EXPECT_TRUE(printed.contains(QStringLiteral("Root window drag not supported")));
    f.controller.onWindowDragCompletedWithSplitHalfPattern(textId("a"), WindowSide::left,
                                                           textId("b"));
    f.controller.onWindowDragCompletedWithFullLengthPattern(textId("a"), WindowSide::left,
                                                            textId("b"));
    EXPECT_TRUE(f.controller.state() == start);
    // A drop on a target that went away cancels the drag.
    f.drag("a");
    f.controller.onWindowDragCompletedWithAddToEdgePattern(textId("a"), WindowSide::left,
                                                           textId("gone"));
    EXPECT_FALSE(f.controller.state().dragInfo);
    EXPECT_EQ(shapeOf(f.root()), QStringLiteral("r(a b)"));
    // A resize of nodes that are not in the layout changes nothing.
    const auto stray = window("x", 0.5);
    const auto beforeResize = f.controller.state();
    f.controller.resize(*stray, *f.node("a"), 500, 0.5);
    EXPECT_TRUE(f.controller.state() == beforeResize);
}

TEST(MultiWindowController, TrayKeepsTheRateAWindowHadWhenMinimized)
{
    ControllerFixture f(box(kRow, 1, {window("a", 0.5), window("b", 0.25), window("c", 0.25)}));
    f.controller.moveToTrayByElementId(textId("a"));
    ASSERT_EQ(f.controller.state().tray.size(), 1u);
    EXPECT_TRUE(f.node("a")->value()->minimized());
    // The visible pair shares 0.5: the boundary at 0.2 of it.
    f.controller.resize(*f.node("b"), *f.node("c"), 1000, 0.2);
    expectRates(f.root(), {0.5, 0.1, 0.4});
    f.controller.removeFromTrayByElementId(textId("a"));
    EXPECT_TRUE(f.controller.state().tray.empty());
    EXPECT_FALSE(f.node("a")->value()->minimized());
    expectRates(f.root(), {0.5, 0.1, 0.4});
}

TEST(MultiWindowController, MinimizedWindowsStartInTheTrayAndFullScreenIsSeparate)
{
    ControllerFixture f(box(kRow, 1, {window("a", 0.5, true), window("b", 0.5)}));
    ASSERT_EQ(f.controller.state().tray.size(), 1u);
    f.controller.enterFullScreen(textId("b"));
    EXPECT_TRUE(f.controller.isFullScreen(textId("b")));
    const auto tree = f.controller.state().elements;
    f.controller.exitFullScreen();
    EXPECT_FALSE(f.controller.state().fullScreenNode);
    EXPECT_EQ(f.controller.state().elements, tree) << "full screen leaves the tree";
}

TEST(MultiWindowController, EqualizingPublishesOnlyWhenRatesDiffer)
{
    const std::vector<MultiWindowElementId> cameras{textId("cam1"), textId("cam2")};
    {
        ControllerFixture f(
            box(kRow, 1, {window("cam1", 0.25), window("cam2", 0.25), window("lidar", 0.5)}));
        int published = 0;
        QObject::connect(&f.controller, &kestrum::core::StateHolder::stateChanged,
                         [&] { ++published; });
        f.controller.equalizeRatesAmong(cameras);
        f.controller.equalizeRatesAmong({});
        EXPECT_EQ(published, 0);
    }
    ControllerFixture f(
        box(kRow, 1, {window("cam1", 0.3), window("cam2", 0.2), window("lidar", 0.5)}));
    f.controller.equalizeRatesAmong(cameras);
    expectRates(f.root(), {0.25, 0.25, 0.5});
}
