// The window-layout text of the sequence page: reading, writing from the layout controller, and
// the faults that must end as no layout rather than a crash.

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"
#include "multi_windows_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrum::common;
using namespace multi_windows_test;

namespace {

using SeqContent = SequenceViewerMultiWindowLayoutContentType;
using SeqWindow = MultiWindowLayoutDefinitionWindow<SeqContent>;
using SeqContainer = MultiWindowLayoutDefinitionContainer<SeqContent>;
using SeqElement = SequenceWindowsLayoutDefinition;

const SeqContent kLidar = SequenceViewerMultiWindowLayoutContentType3dViewer{};
const SeqContent kGrid = SequenceViewerMultiWindowLayoutContentTypeObjectsGrid{};
SeqContent cam(qint64 index)
{
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{IndexCameraSensorId{index}};
}
SeqContent camCode(const char *code)
{
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{
        StringCodeCameraSensorId{QString::fromLatin1(code)}};
}
SeqElement win(double rate, SeqContent content, bool expanded = false, bool minimized = false)
{
    return SeqElement{SeqWindow{rate, std::move(content), expanded, minimized}};
}
SeqElement seqBox(double rate, MultiWindowElementOrientation o, std::vector<SeqElement> children)
{
    return SeqElement{SeqContainer{rate, std::move(children), o}};
}

// Rates compared with a tolerance: computed rates carry rounding.
void expectSameLayout(const SeqElement &a, const SeqElement &b)
{
    EXPECT_NEAR(a.rate(), b.rate(), 1e-9);
    ASSERT_EQ(a.value.index(), b.value.index());
    if (const auto *wa = std::get_if<SeqWindow>(&a.value)) {
        const auto &wb = std::get<SeqWindow>(b.value);
        EXPECT_EQ(wa->contentType, wb.contentType);
        EXPECT_EQ(wa->expanded, wb.expanded);
        EXPECT_EQ(wa->minimized, wb.minimized);
        return;
    }
    const auto &ca = std::get<SeqContainer>(a.value);
    const auto &cb = std::get<SeqContainer>(b.value);
    EXPECT_EQ(ca.orientation, cb.orientation);
    ASSERT_EQ(ca.children.size(), cb.children.size());
    for (std::size_t i = 0; i < ca.children.size(); ++i)
        expectSameLayout(ca.children[i], cb.children[i]);
}

} // namespace

TEST(SequenceLayoutText, ReadsWellFormedLayouts)
{
    struct Case
    {
        const char *text;
        SeqElement expected;
    };
    const Case cases[] = {
        {"[w|4D]", win(1, kLidar)},
        {"[w|4d|0.70]", win(0.7, kLidar)},
        {"[c[w|Cam1|0.50][w|4d]]", seqBox(1, kColumn, {win(0.5, cam(1)), win(0.5, kLidar)})},
        {"[w|OBGR]", win(1, kGrid)},
        {"[r[c[w|Cam0|0.50][w|Cam1]0.30][w|4d|0.50][w|obgr]]",
         seqBox(1, kRow,
                {seqBox(0.3, kColumn, {win(0.5, cam(0)), win(0.5, cam(1))}), win(0.5, kLidar),
                 win(0.2, kGrid)})},
        {"[r[w|Cam0|0.50|<min>][w|4d|<exp>]]",
         seqBox(1, kRow, {win(0.5, cam(0), false, true), win(0.5, kLidar, true)})},
        // Both given rates are kept even when they do not sum to 1.
        {"[r[w|4d|0.50][w|obgr|0.20]]", seqBox(1, kRow, {win(0.5, kLidar), win(0.2, kGrid)})},
        // A window that is not last needs a rate: it is dropped, the last one takes all.
        {"[r[w|4d][w|obgr]]", seqBox(1, kRow, {win(1, kGrid)})},
        {"[r[w|cam0|0.50][w|4d]]", seqBox(1, kRow, {win(0.5, camCode("cam0")), win(0.5, kLidar)})},
        {"[r[w|front_left|0.5][w|4D]]",
         seqBox(1, kRow, {win(0.5, camCode("front_left")), win(0.5, kLidar)})},
        {"[c[w|4d|0.25|<exp>|<min>][w|Cam2]]",
         seqBox(1, kColumn, {win(0.25, kLidar, true, true), win(0.75, cam(2))})},
        {"[c[w|<min>|4d|0.25][w|<exp>|Cam2]]",
         seqBox(1, kColumn, {win(0.25, kLidar, false, true), win(0.75, cam(2), true)})},
        {"[c[w|4d|0.4]]", seqBox(1, kColumn, {win(0.4, kLidar)})},
        {"[r[w|Cam0|0.3][w|Cam1|0.5][w|4d]]",
         seqBox(1, kRow, {win(0.3, cam(0)), win(0.5, cam(1)), win(1 - 0.8, kLidar)})},
        // A child that cannot be read is left out and its rate not counted.
        {"[r[w|Cam0|0.3][w|4d|1|2][w|obgr]]", seqBox(1, kRow, {win(0.3, cam(0)), win(0.7, kGrid)})},
        {"[r[w|Cam0|0.3][x][w|obgr]]", seqBox(1, kRow, {win(0.3, cam(0)), win(0.7, kGrid)})},
        // One "[" too many: only the children closed at depth 0 are kept.
        {"[r[w|Cam0|0.3][[w|4d]]", seqBox(1, kRow, {win(0.3, cam(0))})},
        // A content repeated in one text keeps only its first window.
        {"[r[w|4d|0.5][w|Cam1|0.3][w|4D]]", seqBox(1, kRow, {win(0.5, kLidar), win(0.3, cam(1))})},
        // A container none of whose children is accepted is still a container.
        {"[r[x]]", seqBox(1, kRow, {})},
        {"[c[[w|4d]]", seqBox(1, kColumn, {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read =
            WindowsLayoutParamSerializer::fromParamStringFailSafe(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value());
        expectSameLayout(*read, c.expected);
    }
}

TEST(SequenceLayoutText, MalformedTextsGiveNoLayoutAndSayWhy)
{
    struct Case
    {
        QString text;
        const char *printed;
    };
    const Case cases[] = {
        {QStringLiteral("c[w|4d]"), "Params must start with [: c[w|4d]"},
        {QStringLiteral("[w|4d"), "Params must end with ]: [w|4d"},
        {QStringLiteral(""), "Params must start with [: "},
        {QStringLiteral("[]"), "Got empty element while parsing layout params"},
        {QStringLiteral("[x]"), "Unknown element type: x. Entire element: x"},
        {QStringLiteral("[[w|4d]]"), "Element must not start with [: [w|4d]"},
        {QStringLiteral("[w|Cam]"), "Invalid camera index"},
        {QStringLiteral("[r[w|Cam|0.50][w|4d]]"), "Invalid camera index"},
        {QStringLiteral("[w|Cam1|abc]"), "Invalid rate: abc"},
        {QStringLiteral("[c[w|4d]zz]"), "Invalid rate: zz"},
        {QStringLiteral("[w]"), "Not enough parts for window element: w"},
        {QStringLiteral("[w|4d|1|2]"), "Too many parts for window element: w|4d|1|2"},
        {QStringLiteral("[w||0.5]"), "Empty content identifier: "},
        {QStringLiteral("[wx|4d]"), "Not a window element: wx|4d"},
        {QStringLiteral("[c]"), "No child closing bracket found in container element. Does it "
                                "has children definitions? c"},
        {QStringLiteral("[c[w|4d|0.40]"), "No child closing bracket found in container element"},
        {QStringLiteral("[r]"), "No child closing bracket found in container element"},
        {QStringLiteral("[cw|4d]]"), "Children definition must start after the type: cw|4d]"},
        {QStringLiteral("[w|Cam99999999999999999999999]"), "Invalid camera index"},
        // Rates must be finite and above 0, given or implied.
        {QStringLiteral("[w|4d|0]"), "Window rate must be > 0, got 0: w|4d|0"},
        {QStringLiteral("[w|4d|-0.5]"), "Window rate must be > 0"},
        {QStringLiteral("[w|4d|inf]"), "Window rate must be > 0"},
        {QStringLiteral("[r[w|4d|0.6][w|obgr|0.4][w|Cam0]]"), "Window rate must be > 0"},
        {QStringLiteral("[c[r[w|4d]0][w|obgr]]"), "Container rate must be > 0"},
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

TEST(SequenceLayoutText, RejectedInnerElementsAreDroppedWithTheirMessage)
{
    struct Case
    {
        const char *text;
        const char *printed;
    };
    const Case cases[] = {
        {"[r[w|4d][w|obgr]]", "No accumulated rate defined nor supplied: w|4d"},
        {"[c[r[w|Cam0|0.5][w|Cam1]][w|4d]]",
         "Rate is not set and otherChildrenAccumulatedRate is not supplied: r[w|Cam0|0.5][w|Cam1]"},
        {"[r[w|4d|0.5][w|4d]]", "Repeated window content: w|4d"},
        {"[c[[w|4d]]", "Could not find closing bracket for a child"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PrintedLines printed;
        EXPECT_TRUE(
            WindowsLayoutParamSerializer::fromParamStringFailSafe(QString::fromLatin1(c.text))
                .has_value());
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed)))
            << printed.lines.join('\n').toStdString();
    }
}

namespace {

const MultiWindowElementId kLidarId = QStringLiteral("lidarSceneNode");
const MultiWindowElementId kGridId = QStringLiteral("cuboidGrid");
MultiWindowElementId camId(qint64 index)
{
    return CameraSensorId{IndexCameraSensorId{index}};
}

// The text of a layout held by a controller whose full-screen window is `expanded`.
std::optional<QString> sequenceText(const MultiWindowTreeNodePtr &tree,
                                    const MultiWindowElementId *expanded = nullptr)
{
    MultiWindowLayoutControllerCubit controller(tree, expanded ? tree->findByElementId(*expanded)
                                                               : nullptr);
    return WindowsLayoutParamSerializer::toParamString(controller.state());
}

} // namespace

TEST(SequenceLayoutText, WritesTheControllersLayoutAndReadsItBack)
{
    struct Case
    {
        const char *name;
        std::function<MultiWindowTreeNodePtr()> tree;
        const MultiWindowElementId *expanded;
        const char *expected;
    };
    const Case cases[] = {
        {"column root",
         [] {
             return box(kColumn, 1, {window(camId(1), 0.5), window(kLidarId, 0.5)});
         },
         nullptr, "[c[w|Cam1|0.50][w|4d]]"},
        {"nested row keeps its rate",
         [] {
             return box(kColumn, 1,
                        {box(kRow, 0.6, {window(camId(0), 0.3), window(kGridId, 0.7)}),
                         window(kLidarId, 0.4)});
         },
         nullptr, "[c[r[w|Cam0|0.30][w|obgr]0.60][w|4d]]"},
        {"full-screen and minimized window in the middle",
         [] {
             return box(
                 kRow, 1,
                 {window(camId(0), 0.25), window(kLidarId, 0.25, true), window(kGridId, 0.5)});
         },
         &kLidarId, "[r[w|Cam0|0.25][w|4d|0.25|<exp>|<min>][w|obgr]]"},
        {"camera with a code",
         [] {
             return box(
                 kRow, 1,
                 {window(CameraSensorId{StringCodeCameraSensorId{QStringLiteral("front")}}, 0.5),
                  window(kLidarId, 0.5)});
         },
         nullptr, "[r[w|front|0.50][w|4d]]"},
        {"single window", [] { return window(kLidarId, 1); }, nullptr, "[w|4d]"},
        {"thirds are written rounded",
         [] {
             return box(
                 kRow, 1,
                 {window(camId(0), 1.0 / 3), window(camId(1), 1.0 / 3), window(kLidarId, 1.0 / 3)});
         },
         nullptr, "[r[w|Cam0|0.33][w|Cam1|0.33][w|4d]]"},
        {"an exact half rounds up",
         [] {
             return box(kRow, 1, {window(camId(0), 0.125), window(kLidarId, 0.875)});
         },
         nullptr, "[r[w|Cam0|0.13][w|4d]]"},
        {"an empty row", [] { return box(kRow, 1, {}); }, nullptr, "[r]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = sequenceText(c.tree(), c.expanded);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromLatin1(c.expected));
    }
    // The last child's rate is never written: thirds come back as 0.33, 0.33 and 0.34.
    const auto thirds = WindowsLayoutParamSerializer::fromParamStringFailSafe(
        QStringLiteral("[r[w|Cam0|0.33][w|Cam1|0.33][w|4d]]"));
    ASSERT_TRUE(thirds.has_value());
    expectSameLayout(*thirds,
                     seqBox(1, kRow, {win(0.33, cam(0)), win(0.33, cam(1)), win(0.34, kLidar)}));
}

TEST(SequenceLayoutText, WindowWithoutIdentifierGivesNoText)
{
    PrintedLines printed;
    const auto text =
        sequenceText(box(kRow, 1, {window("somethingElse", 0.5), window(kLidarId, 0.5)}));
    EXPECT_FALSE(text.has_value());
    EXPECT_TRUE(printed.contains(QStringLiteral("Unknown elementId: somethingElse")));
    EXPECT_TRUE(
        printed.contains(QStringLiteral("Was not able to parse child node: somethingElse")));
}
