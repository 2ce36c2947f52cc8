#include "kestrum_common/tree/tree_node.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>

using namespace kestrum::common;

namespace {

using Node = TreeNode<QString>;
using NodePtr = TreeNodePtr<QString>;

// R (A (A1, A2), B (B1)), every node's parent set.
struct SampleTree
{
    SampleTree()
    {
        const std::map<QString, std::vector<QString>> children{
            {"R", {"A", "B"}}, {"A", {"A1", "A2"}}, {"B", {"B1"}}};
        root = Node::fromObject(
            [children](const QString &name) {
                const auto found = children.find(name);
                return found == children.end() ? std::vector<QString>{} : found->second;
            },
            QStringLiteral("R"));
    }
    [[nodiscard]] NodePtr find(const QString &name) const
    {
        return root->firstWhereOrNull([name](const NodePtr &n) { return n->value() == name; });
    }
    NodePtr root;
};

std::vector<QString> values(const std::vector<NodePtr> &nodes)
{
    std::vector<QString> out;
    for (const auto &n : nodes)
        out.push_back(n->value());
    return out;
}

Node::Test valueIn(std::vector<QString> wanted)
{
    return [wanted](const NodePtr &n) {
        return std::find(wanted.begin(), wanted.end(), n->value()) != wanted.end();
    };
}

} // namespace

TEST(GenericTree, SearchOrders)
{
    SampleTree tree;
    struct Case
    {
        std::vector<QString> passing;
        const char *expected;
    };
    const Case cases[] = {{{"A1", "B"}, "B"},
                          {{"A1", "B1"}, "A1"},
                          {{"R", "A"}, "R"},
                          {{"A2"}, "A2"},
                          {{"nothing"}, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        const auto found = tree.root->firstWhereOrNull(valueIn(c.passing));
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->value(), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(values(tree.root->whereRecursively([](const NodePtr &) { return true; })),
              (std::vector<QString>{"R", "A", "A1", "A2", "B", "B1"}));
    std::vector<NodePtr> into{tree.root};
    tree.root->whereRecursively(valueIn({"B1"}), &into);
    EXPECT_EQ(values(into), (std::vector<QString>{"R", "B1"}));

    SampleTree second;
    auto r2 = std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("R2"));
    const Forest<QString> forest({tree.root, r2});
    EXPECT_EQ(forest.firstWhereOrNull(valueIn({"A1", "R2"}))->value(), "A1");
    EXPECT_EQ(forest.nextSiblingOf(tree.root), r2);
    EXPECT_FALSE(forest.nextSiblingOf(r2));
    EXPECT_FALSE(forest.nextSiblingOf(tree.find("A")));
}

TEST(GenericTree, IdentityAndEquality)
{
    SampleTree one;
    SampleTree two;
    EXPECT_FALSE(*one.root == *two.root); // fresh uids
    EXPECT_EQ(one.root->uid().version(), QUuid::Random);
    EXPECT_EQ(one.find("A1")->parent(), one.find("A"));
    EXPECT_EQ(one.find("A1")->parentUid(), one.find("A")->uid());

    // Parents are compared by uid only.
    const QUuid parentUid = QUuid::createUuid();
    const QUuid childUid = QUuid::createUuid();
    auto p1 =
        std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("x"), parentUid);
    auto p2 =
        std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("y"), parentUid);
    const Node c1({}, p1, QStringLiteral("c"), childUid);
    const Node c2({}, p2, QStringLiteral("c"), childUid);
    EXPECT_TRUE(c1 == c2);
    const Node orphan({}, nullptr, QStringLiteral("c"), childUid);
    EXPECT_FALSE(c1 == orphan);

    // A clone shares its children but not its list.
    const auto clone = one.root->clone();
    EXPECT_TRUE(*clone == *one.root);
    clone->add(std::make_shared<Node>(std::vector<NodePtr>{}, clone, QStringLiteral("C")));
    EXPECT_EQ(one.root->children().size(), 2u);
    EXPECT_EQ(clone->children().size(), 3u);
    clone->children()[0]->add(
        std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("A3")));
    EXPECT_EQ(one.find("A")->children().size(), 3u);
    // add keeps the other parent.
    EXPECT_EQ(one.find("A3")->parent(), nullptr);
}

TEST(GenericTree, ReplaceAndSiblings)
{
    SampleTree tree;
    const auto a = tree.find("A");
    const auto newA =
        std::make_shared<Node>(std::vector<NodePtr>{}, tree.root, QStringLiteral("A'"), a->uid());
    tree.root->replaceChildWithNewData(newA);
    EXPECT_EQ(tree.root->children()[0], newA);
    EXPECT_FALSE(tree.find("A1"));

    SampleTree other;
    const auto a1 = other.find("A1");
    other.root->replaceChildWithNewData(std::make_shared<Node>(
        std::vector<NodePtr>{}, other.find("A"), QStringLiteral("A1'"), a1->uid()));
    EXPECT_EQ(other.find("A")->children()[0]->value(), "A1'");
    const auto before = other.root->whereRecursively([](const NodePtr &) { return true; });
    other.root->replaceChildWithNewData(
        std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("?")));
    EXPECT_EQ(other.root->whereRecursively([](const NodePtr &) { return true; }), before);

    SampleTree s;
    EXPECT_EQ(s.find("A")->nextSibling(), s.find("B"));
    EXPECT_FALSE(s.find("B")->nextSibling());
    EXPECT_FALSE(s.root->nextSibling());
    const auto a2 = s.find("A2");
    s.find("A")->replaceChildWithNewData(std::make_shared<Node>(
        std::vector<NodePtr>{}, nullptr, QStringLiteral("gone"), s.find("A1")->uid()));
    EXPECT_FALSE(a2->nextSibling()); // last
    const auto a1Detached =
        std::make_shared<Node>(std::vector<NodePtr>{}, s.find("A"), QStringLiteral("A9"));
    EXPECT_FALSE(a1Detached->nextSibling()); // parent does not list it
}

TEST(GenericTree, ChangingTheWalkedListIsRefused)
{
    SampleTree tree;
    const auto root = tree.root;
    EXPECT_THROW((void)root->whereRecursively([root](const NodePtr &n) {
        if (n->value() == QStringLiteral("A"))
            root->add(std::make_shared<Node>(std::vector<NodePtr>{}, nullptr, QStringLiteral("X")));
        return true;
    }),
                 std::logic_error);
}
