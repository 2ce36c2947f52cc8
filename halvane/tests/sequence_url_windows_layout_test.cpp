// The window-layout value of the sequence page address: reading, writing and the faults that
// must end as no layout rather than a crash.

#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"
#include "halvane/datasets/sequence_url/windows_layout_param_serializer.h"
#include "printed_lines.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace halvane;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::StringCodeCameraSensorId;
using Window = MultiWindowLayoutDefinitionWindow;
using Container = MultiWindowLayoutDefinitionContainer;
using Element = MultiWindowLayoutDefinitionElement;

namespace {

using halvane_test::PrintedLines;

const SequenceViewerMultiWindowLayoutContentType lidar =
    SequenceViewerMultiWindowLayoutContentType3dViewer{};
const SequenceViewerMultiWindowLayoutContentType grid =
    SequenceViewerMultiWindowLayoutContentTypeObjectsGrid{};
SequenceViewerMultiWindowLayoutContentType cam(qint64 index)
{
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{IndexCameraSensorId{index}};
}
SequenceViewerMultiWindowLayoutContentType camCode(const char *code)
{
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{
        StringCodeCameraSensorId{QString::fromLatin1(code)}};
}
Element win(double rate, SequenceViewerMultiWindowLayoutContentType content, bool exp = false,
            bool min = false)
{
    return Element{Window{rate, std::move(content), exp, min}};
}
Element boxElement(double rate, MultiWindowElementOrientation o, std::vector<Element> children)
{
    return Element{Container{rate, o, std::move(children)}};
}
constexpr auto V = MultiWindowElementOrientation::vertical;
constexpr auto H = MultiWindowElementOrientation::horizontal;

} // namespace

TEST(WindowsLayoutReader, ReadsWellFormedLayouts)
{
    struct Case
    {
        const char *text;
        Element expected;
    };
    const Case cases[] = {
        {"[c[w|Cam1|0.50][w|4d]]", boxElement(1, V, {win(0.5, cam(1)), win(0.5, lidar)})},
        {"[w|obgr]", win(1, grid)},
        {"[w|OBGR]", win(1, grid)},
        {"[r[w|Cam0|0.30][w|obgr]0.60]", boxElement(0.6, H, {win(0.3, cam(0)), win(0.7, grid)})},
        {"[r[w|front_left|0.5][w|4D]]",
         boxElement(1, H, {win(0.5, camCode("front_left")), win(0.5, lidar)})},
        // Flags may stand anywhere in a window element.
        {"[c[w|4d|0.25|<exp>|<min>][w|Cam2]]",
         boxElement(1, V, {win(0.25, lidar, true, true), win(0.75, cam(2))})},
        {"[c[w|<min>|4d|0.25][w|<exp>|Cam2]]",
         boxElement(1, V, {win(0.25, lidar, false, true), win(0.75, cam(2), true)})},
        // The given rate of a last child wins; a missing one is what the siblings leave.
        {"[c[w|4d|0.4]]", boxElement(1, V, {win(0.4, lidar)})},
        {"[r[w|Cam0|0.3][w|Cam1|0.5][w|4d]]",
         boxElement(1, H, {win(0.3, cam(0)), win(0.5, cam(1)), win(1 - 0.8, lidar)})},
        // Nested containers.
        {"[c[r[w|Cam0|0.50][w|Cam1]0.70][w|4d]]",
         boxElement(1, V,
                    {boxElement(0.7, H, {win(0.5, cam(0)), win(0.5, cam(1))}), win(0.3, lidar)})},
        // A child that cannot be read is left out and its rate not counted.
        {"[r[w|Cam0|0.3][w|4d|1|2][w|obgr]]", boxElement(1, H, {win(0.3, cam(0)), win(0.7, grid)})},
        {"[r[w|Cam0|0.3][x][w|obgr]]", boxElement(1, H, {win(0.3, cam(0)), win(0.7, grid)})},
        // One "[" too many: only the children closed at depth 0 are kept.
        {"[r[w|Cam0|0.3][[w|4d]]", boxElement(1, H, {win(0.3, cam(0))})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read =
            WindowsLayoutParamSerializer::fromParamStringFailSafe(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value());
        // Rates are compared with a tolerance: computed rates carry rounding.
        std::function<void(const Element &, const Element &)> same = [&](const Element &a,
                                                                         const Element &b) {
            EXPECT_NEAR(a.rate(), b.rate(), 1e-9);
            ASSERT_EQ(a.value.index(), b.value.index());
            if (const auto *wa = std::get_if<Window>(&a.value)) {
                const auto &wb = std::get<Window>(b.value);
                EXPECT_EQ(wa->content, wb.content);
                EXPECT_EQ(wa->expanded, wb.expanded);
                EXPECT_EQ(wa->minimized, wb.minimized);
            } else {
                const auto &ca = std::get<Container>(a.value);
                const auto &cb = std::get<Container>(b.value);
                EXPECT_EQ(ca.orientation, cb.orientation);
                ASSERT_EQ(ca.children.size(), cb.children.size());
                for (std::size_t i = 0; i < ca.children.size(); ++i)
                    same(ca.children[i], cb.children[i]);
            }
        };
        same(*read, c.expected);
    }
}

TEST(WindowsLayoutReader, MalformedTextsGiveNoLayoutAndSayWhy)
{
    struct Case
    {
        QString text;
        const char *printed;
    };
    const Case cases[] = {
        {QStringLiteral("w|4d]"), "Params must start with [: "},
        {QStringLiteral("[w|4d"), "Params must end with ]: "},
        {QStringLiteral(""), "Params must start with [: "},
        {QStringLiteral("[]"), "Got empty element while parsing layout params"},
        {QStringLiteral("[x]"), "Unknown element type: x. Entire element: x"},
        {QStringLiteral("[[w|4d]]"), "Element must not start with [: "},
        {QStringLiteral("[w|Cam]"), "Invalid camera index"},
        {QStringLiteral("[w|Cam1|abc]"), "Invalid rate"},
        {QStringLiteral("[w|Cam1|nan]"), "Invalid rate"},
        {QStringLiteral("[c[w|4d|0.5][w|Cam]]"), "Invalid camera index"},
        {QStringLiteral("[c[w|4d]zz]"), "Invalid rate"},
        {QStringLiteral("[w]"), "Not enough parts for window element: "},
        {QStringLiteral("[w|4d|1|2]"), "Too many parts for window element: "},
        {QStringLiteral("[w||0.5]"), "Empty content identifier: "},
        {QStringLiteral("[wx|4d]"), "Not a window element: "},
        {QStringLiteral("[c]"), "No child closing bracket found in container element"},
        {QStringLiteral("[cw|4d]]"), "Children definition must start after the type: "},
        {QStringLiteral("[c[[w|4d]]"), "Could not find closing bracket for a child"},
        {QStringLiteral("[w|Cam99999999999999999999999]"), "Invalid camera index"},
        {QStringLiteral("[") + QStringLiteral("c[").repeated(5000) + QStringLiteral("w|4d") +
             QStringLiteral("]").repeated(5001),
         "nested too deeply"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(80).toStdString());
        PrintedLines printed;
        EXPECT_FALSE(WindowsLayoutParamSerializer::fromParamStringFailSafe(c.text).has_value());
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed)))
            << printed.lines.join('\n').toStdString();
    }
}

TEST(WindowsLayoutReader, ContainerChildWithoutRateNeedsAnAccumulatedRate)
{
    PrintedLines printed;
    // The inner container is not last and has no rate: it is left out.
    const auto read = WindowsLayoutParamSerializer::fromParamStringFailSafe(
        QStringLiteral("[c[r[w|Cam0|0.5][w|Cam1]][w|4d]]"));
    ASSERT_TRUE(read.has_value());
    const auto &root = std::get<Container>(read->value);
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_NEAR(root.children[0].rate(), 1.0, 1e-9);
    EXPECT_TRUE(printed.contains(
        QStringLiteral("Rate is not set and otherChildrenAccumulatedRate is not supplied: ")));
    // A window that is not last and has no rate is left out too.
    const auto second =
        WindowsLayoutParamSerializer::fromParamStringFailSafe(QStringLiteral("[c[w|Cam0][w|4d]]"));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(std::get<Container>(second->value).children.size(), 1u);
    EXPECT_TRUE(printed.contains(QStringLiteral("No accumulated rate defined nor supplied: ")));
}

namespace {

WindowsLayoutTreeNode windowNode(const char *uid, WindowsLayoutElementId id, double rate,
                                 bool minimized = false)
{
    WindowsLayoutTreeNode node;
    node.uid = QString::fromLatin1(uid);
    node.elementId = std::move(id);
    node.rate = rate;
    node.minimized = minimized;
    return node;
}

WindowsLayoutTreeNode containerNode(const char *uid, MultiWindowElementOrientation o, double rate,
                                    std::vector<WindowsLayoutTreeNode> children)
{
    WindowsLayoutTreeNode node;
    node.uid = QString::fromLatin1(uid);
    node.orientation = o;
    node.rate = rate;
    node.children = std::move(children);
    return node;
}

const WindowsLayoutElementId lidarId = QStringLiteral("lidarSceneNode");
const WindowsLayoutElementId gridId = QStringLiteral("cuboidGrid");
WindowsLayoutElementId camId(qint64 index)
{
    return kestrum::common::CameraSensorId{IndexCameraSensorId{index}};
}

} // namespace

TEST(WindowsLayoutWriter, WritesTheLiveTreeAndReadsBack)
{
    struct Case
    {
        const char *name;
        WindowsLayoutTreeState state;
        const char *expected;
    };
    const Case cases[] = {
        {"vertical root",
         {containerNode("root", V, 1,
                        {windowNode("a", camId(1), 0.5), windowNode("b", lidarId, 0.5)}),
          std::nullopt},
         "[c[w|Cam1|0.50][w|4d]]"},
        {"nested horizontal container keeps its rate",
         {containerNode(
              "root", V, 1,
              {containerNode("h", H, 0.6,
                             {windowNode("a", camId(0), 0.3), windowNode("b", gridId, 0.7)}),
               windowNode("c", lidarId, 0.4)}),
          std::nullopt},
         "[c[r[w|Cam0|0.30][w|obgr]0.60][w|4d]]"},
        {"expanded and minimized window in the middle",
         {containerNode("root", H, 1,
                        {windowNode("a", camId(0), 0.25), windowNode("b", lidarId, 0.25, true),
                         windowNode("c", gridId, 0.5)}),
          QStringLiteral("b")},
         "[r[w|Cam0|0.25][w|4d|0.25|<exp>|<min>][w|obgr]]"},
        {"string-code camera",
         {containerNode("root", H, 1,
                        {windowNode("a",
                                    kestrum::common::CameraSensorId{
                                        StringCodeCameraSensorId{QStringLiteral("front_left")}},
                                    0.5),
                         windowNode("b", lidarId, 0.5)}),
          std::nullopt},
         "[r[w|front_left|0.50][w|4d]]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = WindowsLayoutParamSerializer::toParamString(c.state);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromLatin1(c.expected));
        EXPECT_TRUE(WindowsLayoutParamSerializer::fromParamStringFailSafe(*text).has_value());
    }
}

TEST(WindowsLayoutWriter, UnknownElementIdGivesNone)
{
    PrintedLines printed;
    const WindowsLayoutTreeState state{
        containerNode(
            "root", H, 1,
            {windowNode("a", QStringLiteral("somethingElse"), 0.5), windowNode("b", lidarId, 0.5)}),
        std::nullopt};
    EXPECT_FALSE(WindowsLayoutParamSerializer::toParamString(state).has_value());
    EXPECT_TRUE(printed.contains(QStringLiteral("Unknown elementId: somethingElse")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Was not able to parse child node: ")));
}

TEST(WindowsLayoutReader, QueryParameterReader)
{
    using sequence_param_readers::parseLayoutFromQueryParams;
    EXPECT_FALSE(parseLayoutFromQueryParams(DatasetSequenceQueryParams{}).has_value());
    const DatasetSequenceQueryParams good{{DatasetSequenceQueryParam::layout, "[w|4d]"}};
    EXPECT_TRUE(parseLayoutFromQueryParams(good).has_value());
    PrintedLines printed;
    const DatasetSequenceQueryParams bad{{DatasetSequenceQueryParam::layout, "w|4d"}};
    EXPECT_FALSE(parseLayoutFromQueryParams(bad).has_value());
}
